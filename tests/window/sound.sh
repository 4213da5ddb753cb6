#!/bin/bash
# The window's sound reaches the output: ALSA's file output stands in for a sound card,
# and the title's click must reach the file.
#   sound.sh THREE_SPELLS
set -euo pipefail
app=${1:?usage: sound.sh THREE_SPELLS}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The output opens after the first frame; the title's buttons show after a second.
cat > "$work/play.txt" <<'PLAY'
wait 1.1
tap StartButton
wait 3
PLAY
cat > "$work/sound.conf" <<CONF
pcm.!default { type file slave.pcm "sink" file "$work/out.raw" format "raw" }
pcm.sink { type null }
CONF
ALSA_CONFIG_PATH="$work/sound.conf" xvfb-run -a -s "-screen 0 1280x2400x24" \
  "$app" --script "$work/play.txt" --store memory --size 540x960 --no-ads > "$work/log" 2>&1 || {
  cat "$work/log"; exit 1; }
if grep -q "audio:" "$work/log"; then cat "$work/log"; exit 1; fi
# The file holds the samples as the game wrote them: 16 bits, one channel.
python3 - "$work/out.raw" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()
samples = array.array("h", data[: len(data) // 2 * 2])
peak = max((abs(s) for s in samples), default=0)
print(f"{len(samples)} samples written, peak {peak}")
sys.exit(0 if peak > 3000 else "no sound reached the output")
PY

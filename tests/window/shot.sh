#!/bin/bash
# Plays a script in the real window under Xvfb, writes its last frame and compares it with
# the reference:  shot.sh THREE_SPELLS IMAGE_COMPARE SCRIPT REFERENCE.png OUT_DIR
# The script's header lines pick the window:  "# size WxH", "# scene PATH" (relative to
# the project; without it the game's scene and string tables as the build writes them),
# "# lang ja|en", "# ads on" (the house adverts run: banners and the interstitial; without
# it the window runs with --no-ads, so no advert covers the view), "# store folder" (the
# save path is a folder, which the game refuses: it plays without saving and says so;
# without it the store is in memory).
set -euo pipefail
app=$1 compare=$2 script=$3 ref=$4 outdir=$5
root=$(cd "$(dirname "$0")/../.." && pwd)
name=$(basename "$script" .txt)
size=$(sed -n 's/^# size \([0-9]*x[0-9]*\)$/\1/p' "$script" | head -1)
scene=$(sed -n 's/^# scene \(.*\)$/\1/p' "$script" | head -1)
lang=$(sed -n 's/^# lang \(.*\)$/\1/p' "$script" | head -1)
store=memory
grep -q '^# store folder$' "$script" && store=$outdir
args=(--script "$script" --store "$store" --lang "${lang:-ja}" --size "${size:-540x960}")
grep -q '^# ads on$' "$script" || args+=(--no-ads)
if [ -n "$scene" ]; then
  # A scene not yet in the tree (content still being written) skips the test.
  [ -f "$root/$scene" ] || { echo "skipped: $scene does not exist"; exit 77; }
  args+=(--scene "$root/$scene")
fi
mkdir -p "$outdir"
out="$outdir/$name.png"
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x2400x24" "$app" "${args[@]}" --screenshot "$out" 2> "$outdir/$name.log" \
  || { cat "$outdir/$name.log" >&2; exit 1; }
"$compare" "$out" "$ref" --probes "$script"

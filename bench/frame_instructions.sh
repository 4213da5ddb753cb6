#!/bin/bash
# Game-logic instructions per frame, counted by callgrind on the headless runner (no
# drawing): a play script reaches the place, then runs N frames in one process and
# N + 10,000 in another; (difference of the totals) / 10,000 is one frame's logic, start-up
# and scene loading cancelling out.
#   bench/frame_instructions.sh BUILD_DIR [FACTOR]
# Measured in the hall (main view) and in the table's close-up, on the game's scene and on
# one with its rooms copied FACTOR times (default 10: the complete game's size, projected).
# Budget: <= 20,000 instructions per frame.
set -euo pipefail
build=$(cd "${1:?usage: frame_instructions.sh BUILD_DIR [FACTOR]}" && pwd)
factor=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v valgrind >/dev/null || { echo "frame_instructions: valgrind is missing (scripts/setup)" >&2; exit 1; }
readonly base=10 extra=10000 budget=20000

cat > "$work/hall.txt" <<'TXT'
wait 1.1
tap StartButton
wait 0.6
tapat 540 1000
tapat 540 1000
tapat 540 1000
wait 1.1
tap GoLine
wait 0.6
expect active MainCamera
TXT
{ cat "$work/hall.txt"; printf 'tap Table\nexpect active TableCamera\n'; } > "$work/table.txt"
python3 "$root/bench/make_big_scene.py" "$factor" "$work/big"

# Total instructions of one run: the script, then `frames N`.
count() {  # SCENE SCRIPT FRAMES
  local out="$work/callgrind.out"
  { cat "$2"; echo "frames $3"; } > "$work/run.txt"
  valgrind --tool=callgrind --callgrind-out-file="$out" -q \
    "$build/bin/three-spells" --headless --store memory --lang en --scene "$1" \
    --script "$work/run.txt" > /dev/null
  awk '/^totals:/ { print $2 }' "$out"
}

objects() {  # SCENE
  python3 - "$1" <<'PY'
import json, sys
def n(o): return 1 + sum(n(c) for c in o.get("children", []))
print(sum(n(o) for o in json.load(open(sys.argv[1], encoding="utf-8"))["objects"]))
PY
}

printf '%-8s %-6s %8s %14s   (budget %d)\n' scene place objects "instr/frame" "$budget"
for scene in game big; do
  if [[ $scene == game ]]; then file="$root/content/GameScene.json"; else file="$work/big/GameScene.json"; fi
  n=$(objects "$file")
  for place in hall table; do
    a=$(count "$file" "$work/$place.txt" "$base")
    b=$(count "$file" "$work/$place.txt" $((base + extra)))
    per=$(( (b - a) / extra ))
    verdict=$([[ $per -le $budget ]] && echo within || echo OVER)
    label=$scene; [[ $scene == big ]] && label="x$factor"
    printf '%-8s %-6s %8d %14d   %s\n' "$label" "$place" "$n" "$per" "$verdict"
  done
done

#!/bin/bash
# A real mouse click, sent through the X server, reaches the button it is aimed at after
# the window has been resized (the layout is letterboxed anew):
#   click.sh THREE_SPELLS SCENE
set -euo pipefail
if [ -z "${DISPLAY:-}" ] || [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x2400x24" "$0" --inside "$@"
fi
app=$2 scene=$3
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

"$app" --scene "$scene" --store memory --trace --lang en --size 540x960 > "$work/trace" \
  2> "$work/log" &
pid=$!
win=
for _ in $(seq 100); do
  win=$(xdotool search --name '^Three Spells$' 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window appeared"; cat "$work/log"; exit 1; }

# Narrower than the reference: bars above and below.
xdotool windowsize "$win" 400 1000
for _ in $(seq 50); do
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 400 ] && [ "$HEIGHT" = 1000 ] && break
  sleep 0.1
done
sleep 0.5

# The target's centre, reference (850, 1650), in the letterboxed layout of this window.
read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  v = 1920 / (h * 1080 / w); top = (1 - v) / 2 * h;
  printf "%d %d\n", 850 / 1080 * w, top + 1650 / 1920 * v * h }')
xdotool mousemove --window "$win" "$x" "$y"
sleep 0.2
xdotool click 1
for _ in $(seq 50); do
  grep -q "click " "$work/trace" && break
  sleep 0.1
done
sleep 0.3
if grep -q "click UI/Target" "$work/trace"; then
  echo "window ${WIDTH}x${HEIGHT}: the click at ($x, $y) reached UI/Target"
  exit 0
fi
echo "window ${WIDTH}x${HEIGHT}: the click at ($x, $y) did not reach UI/Target; trace:"
cat "$work/trace"
exit 1

#!/bin/bash
# Every scenario, recorded while it plays and the recording played back, gives the same
# trace line for line: views, shown and hidden objects, store writes, sounds, clicks.
#   record_replay.sh THREE_SPELLS SCENARIO...
set -uo pipefail
app=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for script in "$@"; do
  name=$(basename "$script" .txt)
  "$app" --headless --script "$script" --trace --record "$work/$name.rec" > "$work/$name.a" 2>&1
  played=$?
  "$app" --headless --script "$work/$name.rec" --trace > "$work/$name.b" 2>&1
  replayed=$?
  if [[ $played != "$replayed" ]] || ! cmp -s "$work/$name.a" "$work/$name.b"; then
    echo "$name: the replay differs (exit $played, replay $replayed):"
    diff "$work/$name.a" "$work/$name.b" | head -8
    failed=1
  fi
done
[[ $failed == 0 ]] && echo "$# scenarios replayed with the same trace"
exit $failed

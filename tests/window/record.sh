#!/bin/bash
# The window records what it plays: a scripted session played in the real window with
# --record gives a recording that the headless runner plays back with the same trace.
# And the safety copy: played with a save file, the game keeps the session beside it; a
# crash leaves it there with the signal, a normal close removes it.
#   record.sh THREE_SPELLS SCRIPT...
set -uo pipefail
if [ -z "${DISPLAY:-}" ] || [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x2400x24" "$0" --inside "$@"
fi
app=$2
shift 2
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failed=0

for script in "$@"; do
  name=$(basename "$script" .txt)
  "$app" --script "$script" --no-ads --trace --lang en --size 540x960 \
    --record "$work/$name.rec" > "$work/$name.window" 2> "$work/$name.log"
  played=$?
  "$app" --headless --no-ads --script "$work/$name.rec" --trace > "$work/$name.replay" 2>&1
  replayed=$?
  if [[ $played != 0 || $replayed != 0 ]] || ! cmp -s "$work/$name.window" "$work/$name.replay"; then
    echo "$name: the headless replay of the window's recording differs (exit $played, $replayed):"
    diff "$work/$name.window" "$work/$name.replay" | head -8
    tail -3 "$work/$name.log"
    failed=1
  else
    echo "$name: played in the window, replayed headless: the same $(wc -l < "$work/$name.window") trace lines"
  fi
done

# Starts the game on a save file and waits for its safety copy to appear.
start() {
  rm -f "$work"/save.* "$work/last-session.txt"
  "$app" --store "$work/save.sqlite3" --lang en --size 540x960 > "$work/play.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ -s "$work/last-session.txt" ] && return 0
    sleep 0.1
  done
  echo "no recording appeared beside the save"
  cat "$work/play.log"
  return 1
}

if start; then
  sleep 0.5
  kill -SEGV "$pid"
  wait "$pid" 2>/dev/null
  pid=
  if grep -q "^# the game ended on signal 11$" "$work/last-session.txt" &&
     grep -q "recorded in $work/last-session.txt" "$work/play.log"; then
    echo "crash: the session is kept beside the save, with the signal"
  else
    echo "crash: the recording beside the save lacks the signal or the message:"
    cat "$work/last-session.txt" "$work/play.log"
    failed=1
  fi
else
  failed=1
fi

if start; then
  sleep 0.5
  kill -TERM "$pid"
  wait "$pid"
  code=$?
  pid=
  if [[ $code == 0 && ! -e "$work/last-session.txt" ]]; then
    echo "normal close: exit 0, the safety copy removed"
  else
    echo "normal close: exit $code, recording left: $([ -e "$work/last-session.txt" ] && echo yes || echo no)"
    failed=1
  fi
else
  failed=1
fi
exit $failed

#!/bin/bash
# Renders every view of the scene into one picture for review:
#   tests/window/contact_sheet.sh BUILD_DIR [OUT.png] [ja|en]
# Every room's main view facing each way (a saved pose restored by Continue), then every
# screenshot test's last frame; the sheet is written to BUILD_DIR/contact_sheet.png unless
# OUT.png is given. Look at it after any change to the rooms, their light or the UI.
set -euo pipefail
build=$(cd "$1" && pwd)
out=${2:-$build/contact_sheet.png}
lang=${3:-ja}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/tests/window/sheet
rm -rf "$work"
mkdir -p "$work"
shots=()
# Room centres, west to east and south to north; the dark room last.
for room in "0 0 hall" "-10 0 spring" "10 0 pool" "-10 10 daemon" "0 10 chaos" "10 10 dark"; do
  read -r x z name <<< "$room"
  for rot in 0 90 180 270; do
    s=$work/${name}_$rot.txt
    cat > "$s" <<SCRIPT
# scene content/GameScene.json
# size 540x960
# lang $lang
store float savecamerax $x
store float savecameraz $z
store float savecamerarot $rot
reload
wait 1.1
tap ContinueButton
wait 1
SCRIPT
    shots+=("$s")
  done
done
for s in "$here"/*.txt; do
  [ "$(basename "$s")" = CMakeLists.txt ] || shots+=("$s")
done
pngs=()
for s in "${shots[@]}"; do
  name=$(basename "$s" .txt)
  # No reference: the comparison fails, the screenshot is written all the same.
  "$here/shot.sh" "$build/bin/three-spells" "$build/bin/ts_image_compare" "$s" \
    "$work/none.png" "$work" > /dev/null 2>&1 || true
  if [ -f "$work/$name.png" ]; then pngs+=("$work/$name.png"); else echo "no picture: $name" >&2; fi
done
"$build/bin/ts_image_compare" --sheet "$out" 8 3 "${pngs[@]}"
echo "$out: ${#pngs[@]} views"

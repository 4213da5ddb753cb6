#!/bin/bash
# Regenerates the reference screenshots: tests/window/update_refs.sh BUILD_DIR [NAME...]
# Run it on a machine set up like CI (Debian 12, Mesa's llvmpipe under Xvfb), then look at
# every picture before committing it.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for s in "$here"/*.txt; do
    [ "$(basename "$s")" = CMakeLists.txt ] || names+=("$(basename "$s" .txt)")
  done
fi
mkdir -p "$here/ref"
for name in "${names[@]}"; do
  # The comparison fails without a reference; the screenshot is written all the same.
  "$here/shot.sh" "$build/bin/three-spells" "$build/bin/ts_image_compare" "$here/$name.txt" \
    "$here/ref/$name.png" "$build/tests/window/out" || true
  cp "$build/tests/window/out/$name.png" "$here/ref/$name.png"
  echo "updated ref/$name.png"
done

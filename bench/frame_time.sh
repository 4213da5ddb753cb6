#!/bin/bash
# Time to draw one frame of the hall (facing north, the game entered) at 1080 x 1920 (SIZE) under
# Xvfb, for one or more builds in the same run, so that an old commit and a new one meet
# the same machine and load:  bench/frame_time.sh BUILD_DIR [BUILD_DIR...]
# Each build plays its own tree's scene (BUILD_DIR/..). A run enters the game and draws N
# more frames; the frame time is (time with N frames - time with none) / N. RUNS (default
# 7) runs of each; prints the median and the spread (lowest..highest). With --no-ads, so
# that no interstitial covers the hall.
set -euo pipefail
runs=${RUNS:-7}
frames=${FRAMES:-240}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
enter='wait 1.2
tap StartButton
wait 1
tapat 540 960
wait 0.2
tapat 540 960
wait 0.2
tapat 540 960
wait 1.5
tapat 540 960
wait 1
'
printf '%s' "$enter" > "$work/none.txt"
printf '%sframes %d\n' "$enter" "$frames" > "$work/many.txt"
cat > "$work/measure.py" <<'PY'
import os, statistics, subprocess, sys, time
runs, frames, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
size = os.environ.get("SIZE", "1080x1920")
for build in sys.argv[4:]:
    scene = f"{build}/../content/GameScene.json"
    def run(script):
        cmd = [f"{build}/bin/three-spells", "--script", script, "--store", "memory", "--lang",
               "ja", "--size", size, "--scene", scene, "--no-ads"]
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.perf_counter() - start
    run(f"{work}/none.txt")  # warms the caches
    per = []
    for _ in range(runs):
        per.append((run(f"{work}/many.txt") - run(f"{work}/none.txt")) / frames * 1000)
    print(f"{build}: {statistics.median(per):.2f} ms a frame (median of {runs}, "
          f"{min(per):.2f}..{max(per):.2f})")
PY
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
xvfb-run -a -s "-screen 0 1280x2400x24" python3 "$work/measure.py" "$runs" "$frames" "$work" \
  "${builds[@]}"

#!/bin/bash
# Window start-up benchmark: time from launch to the first drawn frame (and exit), and peak
# resident memory, of the game against a minimal GLFW program that only clears and swaps
# (bench/WindowBaseline.cpp, built with the same flags), both under one Xvfb in this run.
#   bench/window_bench.sh BUILD_DIR [RUNS]
# Goals: first frame <= 1.5 x the baseline; peak RSS <= the baseline + 30 MB. A third line
# shows the baseline that also compiles one shader and draws one triangle: on a software
# GL driver that alone costs tens of megabytes, which the clear-only baseline never pays.
set -euo pipefail
build=$(cd "${1:?usage: window_bench.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\n' > "$work/first-frame.txt"

cat > "$work/measure.py" <<'PY'
import os, statistics, subprocess, sys, time
runs, baseline, game, script = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {
    "baseline": [baseline, "540", "960"],
    "triangle": [baseline, "540", "960", "--triangle"],
    "game": [game, "--script", script, "--store", "memory", "--lang", "ja", "--size", "540x960"],
}
results = {name: ([], []) for name in commands}
for i in range(runs + 1):
    for name, cmd in commands.items():
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{name} failed: {cmd}")
        if i > 0:  # the first round only warms the caches
            results[name][0].append(elapsed)
            results[name][1].append(usage.ru_maxrss / 1024.0)
b_time = statistics.median(results["baseline"][0])
g_time = statistics.median(results["game"][0])
b_rss = statistics.median(results["baseline"][1])
g_rss = statistics.median(results["game"][1])
print(f"runs: {runs} each, medians")
print(f"first frame: game {g_time * 1000:.0f} ms, baseline {b_time * 1000:.0f} ms, "
      f"ratio {g_time / b_time:.2f} (goal <= 1.5)")
print(f"peak RSS: game {g_rss:.1f} MB, baseline {b_rss:.1f} MB, "
      f"difference {g_rss - b_rss:+.1f} MB (goal <= +30 MB)")
t_time = statistics.median(results["triangle"][0])
t_rss = statistics.median(results["triangle"][1])
print(f"for scale, the baseline drawing one shaded triangle: {t_time * 1000:.0f} ms, "
      f"{t_rss:.1f} MB (the game is {g_rss - t_rss:+.1f} MB over it)")
PY
xvfb-run -a -s "-screen 0 1280x2400x24" python3 "$work/measure.py" "$runs" \
  "$build/bin/ts_window_baseline" "$build/bin/three-spells" "$work/first-frame.txt"

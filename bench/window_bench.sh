#!/bin/bash
# Window benchmark: the game as a player meets it against the smallest GLFW program
# (bench/WindowBaseline.cpp, built with the same flags), under one Xvfb, in one run, the
# programs interleaved round by round (the first round only warms the caches).
#   bench/window_bench.sh BUILD_DIR [RUNS] [NAME=OTHER_BUILD_DIR ...]
# - first frame: launch to the first drawn frame and exit, game / baseline (goal <= 1.5);
# - peak RSS (VmHWM, GL driver allocations included) over a scripted play,
#   bench/tour.txt: the title, the opening, the hall turned all four ways, every close-up
#   and back, then every furnished room turned all four ways. Each "# point:" in it is also run as a play of its own up to there, so the
#   peak is shown at every point (goal: game <= baseline + 30 MB at each). With --no-ads:
#   the interstitial at game entry would stop the tour before the hall.
# Each NAME=OTHER_BUILD_DIR plays the same tour in the same rounds (its game beside this
# one's, against the same baseline), for a change measured against the build before it.
# Figures are medians with the spread (min..max) over the rounds. A last line shows the
# baseline that also compiles one shader and draws one triangle: on a software GL driver
# that alone costs megabytes the clear-only baseline never pays.
set -euo pipefail
build=$(cd "${1:?usage: window_bench.sh BUILD_DIR [RUNS] [NAME=OTHER_BUILD_DIR ...]}" && pwd)
runs=${2:-15}
others=()
for other in "${@:3}"; do
  others+=("${other%%=*}=$(cd "${other#*=}" && pwd)/bin/three-spells")
done
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 1\n' > "$work/first-frame.txt"
# The game plays with its sound output open, as a player with sound has it: ALSA's null
# output takes the samples (this machine has no sound card; with none the game would leave
# its output closed and hold less than a player's).
printf 'pcm.!default { type null }\n' > "$work/sound.conf"
export ALSA_CONFIG_PATH="$work/sound.conf"

cat > "$work/measure.py" <<'PY'
import os, statistics, subprocess, sys, time
runs, baseline, game, work, tour = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
others = [arg.split("=", 1) for arg in sys.argv[6:]]

# The tour cut at each point: the play from its start up to there.
points, lines = [], []
for line in open(tour, encoding="utf-8"):
    lines.append(line)
    if line.startswith("# point:"):
        name = line.split(":", 1)[1].strip()
        path = os.path.join(work, f"point{len(points)}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(lines)
        points.append((name, path))

def game_cmd(script, game=game):
    return [game, "--script", script, "--store", "memory", "--lang", "ja", "--size", "540x960",
            "--no-ads"]

commands = {"baseline": [baseline, "540", "960"],
            "triangle": [baseline, "540", "960", "--triangle"],
            "first frame": game_cmd(os.path.join(work, "first-frame.txt"))}
for name, path in points:
    commands[name] = game_cmd(path)
for label, other in others:
    for name, path in points:
        commands[f"{label}: {name}"] = game_cmd(path, other)
times = {name: [] for name in commands}
rss = {name: [] for name in commands}
for i in range(runs + 1):
    for name, cmd in commands.items():
        start = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{name} failed: {' '.join(cmd)}")
        if i > 0:
            times[name].append(elapsed * 1000)
            rss[name].append(usage.ru_maxrss / 1024.0)

def show(values, unit):
    return f"{statistics.median(values):.1f} {unit} ({min(values):.1f}..{max(values):.1f})"

b_time, b_rss = statistics.median(times["baseline"]), statistics.median(rss["baseline"])
g_time = statistics.median(times["first frame"])
print(f"runs: {runs} rounds, median (min..max)")
print(f"baseline: first frame {show(times['baseline'], 'ms')}, peak RSS {show(rss['baseline'], 'MB')}")
print(f"first frame: game {show(times['first frame'], 'ms')}, "
      f"ratio {g_time / b_time:.2f} (goal <= 1.5)")
print("peak RSS over the play, game - baseline per round (goal <= +30 MB):")
worst = 0.0
for name in ["first frame"] + [n for n, _ in points]:
    diffs = [g - b for g, b in zip(rss[name], rss["baseline"])]
    worst = max(worst, statistics.median(diffs))
    print(f"  {name:<12} {show(rss[name], 'MB')}  {statistics.median(diffs):+.1f} MB "
          f"({min(diffs):+.1f}..{max(diffs):+.1f})")
print(f"peak over the whole play: {worst:+.1f} MB ({'within' if worst <= 30 else 'OVER'} +30 MB)")
for label, _ in others:
    print(f"{label}, in the same rounds:")
    for name, _ in points:
        diffs = [g - b for g, b in zip(rss[f"{label}: {name}"], rss["baseline"])]
        print(f"  {name:<12} {statistics.median(diffs):+.1f} MB ({min(diffs):+.1f}..{max(diffs):+.1f})")
t_rss = statistics.median(rss["triangle"])
print(f"for scale, the baseline drawing one shaded triangle: {show(times['triangle'], 'ms')}, "
      f"{show(rss['triangle'], 'MB')}")
PY
xvfb-run -a -s "-screen 0 1280x2400x24" python3 "$work/measure.py" "$runs" \
  "$build/bin/ts_window_baseline" "$build/bin/three-spells" "$work" "$root/bench/tour.txt" \
  ${others[@]+"${others[@]}"}

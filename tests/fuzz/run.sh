#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, ASan + UBSan) and runs each of them for
# SECONDS (default 60), all at once, one core each, starting from the seed corpora in
# tests/fuzz/corpus. New inputs go to build-fuzz/corpus, never into the repository; an
# input that crashes is kept in build-fuzz/artifacts and fails the run.
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(FuzzSceneLoader FuzzStringTable FuzzSaveRecord FuzzScript)

cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j4 --target "${targets[@]}"

declare -A seeds=([FuzzSceneLoader]=scene [FuzzStringTable]=strings [FuzzSaveRecord]=record
                  [FuzzScript]=script)
mkdir -p build-fuzz/artifacts build-fuzz/logs
pids=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  # Leaks are faults too, but the game's one-time statics are not leaks worth a report.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-fuzz/bin/"$t" "$corpus" "tests/fuzz/corpus/${seeds[$t]}" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
      -artifact_prefix=build-fuzz/artifacts/"$t"- -print_final_stats=1 \
      >build-fuzz/logs/"$t".log 2>&1 &
  pids+=($!)
done
failed=0
for k in "${!targets[@]}"; do
  t=${targets[$k]}
  if wait "${pids[$k]}"; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/logs/"$t".log | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz: $t found a fault; see build-fuzz/logs/$t.log and build-fuzz/artifacts/" >&2
    grep -m5 -E 'ERROR|runtime error|SUMMARY' build-fuzz/logs/"$t".log >&2 || true
    failed=1
  fi
done
exit $failed

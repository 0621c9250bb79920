#!/bin/bash
# Runs every benchmark program of a Release build, one after the other, offscreen,
# with repetitions, and prints the medians. Run it on a machine that is otherwise
# quiet: the figures are wall-clock times.
#
#   bench/run_all.sh BUILD_DIR [REPETITIONS]          e.g. bench/run_all.sh build-rel 3
#
# Build first with benchmarks on:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAPLOT_TESTS=OFF
#   cmake --build build-rel
# The playback drift benchmark runs LUMAPLOT_DRIFT_SECONDS (default 10 here).
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [REPETITIONS]}" && pwd)
repetitions=${2:-3}
export QT_QPA_PLATFORM=offscreen
export LUMAPLOT_DRIFT_SECONDS=${LUMAPLOT_DRIFT_SECONDS:-10}
uptime
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    2>/dev/null | grep -E '_median' || true
done

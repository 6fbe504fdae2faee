#!/usr/bin/env bash
# Runs every benchmark program of a build folder; each prints its ratios and fails when one is
# over its bound.
set -uo pipefail
dir="${1:-build/default}"
status=0
for exe in "$dir"/bench/engine_bench "$dir"/bench/data_bench "$dir"/bench/game_bench \
  "$dir"/bench/app_bench; do
  [ -x "$exe" ] || { echo "missing $exe"; status=1; continue; }
  echo "== $(basename "$exe")"
  "$exe" --benchmark_min_time=0.1 || status=1
done
exit $status

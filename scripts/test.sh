#!/usr/bin/env bash
# Installs what is missing, builds verdure and runs the whole test suite twice: in the
# optimised build and under AddressSanitizer and UndefinedBehaviorSanitizer; then the window's
# benchmark, which fails when a figure misses its target, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

for preset in release sanitize; do
  echo "=== ${preset} build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "=== the window's benchmark ==="
build/release/bench/verdure_window_bench

echo "=== fuzzing, 20 seconds a target ==="
scripts/fuzz.sh 20

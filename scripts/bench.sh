#!/usr/bin/env bash
# Builds verdure optimised and runs all its benchmarks: the terminal back end's own costs, then
# the real program in a pseudo-terminal side by side with dialog --menu, the reference, which
# is installed when missing. Prints their tables; fails when a figure misses its target.
#
#   scripts/bench.sh              # in build/release (the "release" preset)
#   scripts/bench.sh build/perf   # in another build directory
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dialog  # the benchmarks' reference

build=${1:-build/release}
if [[ $build == build/release ]]; then
  cmake --preset release >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DVERDURE_BENCH=ON -DVERDURE_STATIC_RUNTIME=ON >/dev/null
fi
cmake --build "$build" --target verdure_terminal_bench verdure_program_bench

"$build/bench/verdure_terminal_bench"
"$build/bench/verdure_program_bench"

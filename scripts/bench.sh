#!/usr/bin/env bash
# Builds verdure optimised and runs all its benchmarks: the terminal back end's own costs, then
# the real program in a pseudo-terminal side by side with dialog --menu, the reference, which
# is installed when missing, then the window on Xvfb beside the terminal and dosbox. Prints
# their tables; fails when a figure misses its target.
#
#   scripts/bench.sh              # in build/release (the "release" preset)
#   scripts/bench.sh build/perf   # in another build directory
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
if [[ ! -x /usr/bin/dialog ]]; then
  echo "Installing dialog, the benchmarks' reference"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends dialog
fi

build=${1:-build/release}
if [[ $build == build/release ]]; then
  cmake --preset release >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDURE_TESTS=ON \
    -DVERDURE_BENCH=ON >/dev/null
fi
cmake --build "$build" --target verdure_terminal_bench verdure_program_bench verdure_window_bench

"$build/bench/verdure_terminal_bench"
"$build/bench/verdure_program_bench"
"$build/bench/verdure_window_bench"

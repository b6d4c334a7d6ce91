#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds verdure optimised and runs all its benchmarks: the terminal back end's own costs, the
# real program in a pseudo-terminal side by side with dialog --menu, its title picture in each
# graphics protocol beside the chafa command, the line mode's search beside grep, and the
# window on Xvfb beside the terminal and dosbox. The references are installed when missing,
# with the terminfo entries of ncurses-term (a 16-colour xterm). Prints their tables; fails
# when a figure misses its target (times are figures here, never a gate of the test suite: a
# shared machine misses one by chance).
#
#   scripts/bench.sh              # in build/release (the "release" preset)
#   scripts/bench.sh build/perf   # in another build directory
set -euo pipefail
cd "$(dirname "$0")/.."

# The release build with its tests (the window's benchmark shares their X session), an X
# server, and the benchmarks' references.
scripts/install-deps.sh build test window-test bench

build=${1:-build/release}
if [[ $build == build/release ]]; then
  cmake --preset release >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DVERDURE_BENCH=ON -DVERDURE_STATIC_RUNTIME=ON >/dev/null
fi
cmake --build "$build" --target verdure_terminal_bench verdure_program_bench \
  verdure_picture_bench verdure_window_bench verdure_line_mode_bench

"$build/bench/verdure_terminal_bench"
"$build/bench/verdure_program_bench"
echo
"$build/bench/verdure_picture_bench"
echo
"$build/bench/verdure_line_mode_bench"
echo
"$build/bench/verdure_window_bench"

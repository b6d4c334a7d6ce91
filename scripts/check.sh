#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quick check to run before each commit: the formatting of the C++ sources, the optimised
# build (the "release" preset, in build/release) and its test suite; no sanitizers, no web
# page, no package, no benchmark, no fuzzing (scripts/test.sh does all of them). It needs no
# root and no network, installs nothing and writes nothing outside build/: when something it
# needs is missing it says what, and how to install it, and stops.
#
#   scripts/check.sh
#   JOBS=2 scripts/check.sh   # fewer parallel jobs than the default (processors, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --check build test

jobs=${JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "check.sh: JOBS must be a positive number, not \"$jobs\"" >&2
  exit 2
fi

echo "=== formatting (clang-format) ==="
git ls-files --cached --others --exclude-standard -z '*.cpp' '*.hpp' |
  xargs -0 -n 50 -P "$jobs" clang-format --dry-run -Werror

echo "=== release build ==="
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

echo "=== tests ==="
ctest --preset release -j "$jobs"

#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ sources, builds verdure and runs
# the whole test suite twice: in the optimised build and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the web page in headless chromium, and a short run of each
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-test-locales.sh
# At most eight jobs: the machines that run this are shared.
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

echo "=== formatting (clang-format) ==="
git ls-files --cached --others --exclude-standard -z '*.cpp' '*.hpp' |
  xargs -0 clang-format --dry-run -Werror

for preset in release sanitize; do
  echo "=== ${preset} build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "=== web page (Emscripten, chromium) ==="
scripts/test-web.sh

echo "=== fuzzing, 20 seconds a target ==="
scripts/fuzz.sh 20

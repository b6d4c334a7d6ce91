#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the formatting of the C++ sources, builds verdure and runs
# the whole test suite twice: in the optimised build and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the window's benchmark, which fails when a figure misses its
# target, the web page in headless chromium, a short run of each fuzz target, and the Debian
# package: built (its build runs the suite once more), installed, the installed program
# started, the package removed again.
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

echo "=== the window's benchmark ==="
# A time measured on a shared machine may miss its target once by chance: it is measured once
# more before the run fails.
build/release/bench/verdure_window_bench || build/release/bench/verdure_window_bench

echo "=== web page (Emscripten, chromium) ==="
scripts/test-web.sh

echo "=== fuzzing, 20 seconds a target ==="
scripts/fuzz.sh 20

echo "=== Debian package: build and lintian, install, start, remove ==="
scripts/package.sh
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
apt_get() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}
trap 'apt_get purge verdure' EXIT
apt_get install "./build/package/verdure_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb"
# The installed /usr/bin/verdure from an empty directory, in the pseudo-terminal harness.
VERDURE_INSTALLED_PREFIX=/usr build/release/tests/install/installed_program_test \
  --gtest_filter='InstalledProgramTest.*'

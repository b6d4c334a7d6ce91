#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the formatting of the C++ sources, builds verdure and runs
# the whole test suite twice: in the optimised build and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the web page in headless chromium, a short run of each
# fuzz target, and the Debian package: built (its build runs the suite once more) and its
# program started from an empty directory.
#
#   scripts/test.sh            # the package unpacked into a temporary directory
#   scripts/test.sh --system   # the package installed system-wide, then removed (as in CI)
#
# The package is installed system-wide only with --system or when CI is set, and never over
# a verdure installed before: that one is left as it was, and the package is tested unpacked.
set -euo pipefail
cd "$(dirname "$0")/.."

system=false
[[ -n ${CI:-} ]] && system=true
case ${1:-} in
  "") ;;
  --system) system=true ;;
  *)
    echo "usage: scripts/test.sh [--system]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh build test window-test web fuzz package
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

echo "=== Debian package: build and lintian ==="
scripts/package.sh
deb=build/package/verdure_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb
installed_program_test() {
  VERDURE_INSTALLED_PREFIX=$1 build/release/tests/install/installed_program_test \
    --gtest_filter='InstalledProgramTest.*'
}

installed_before=$(dpkg-query -W -f='${db:Status-Status} ${Version}' verdure 2>/dev/null || true)
if $system && [[ $installed_before == installed* ]]; then
  echo "verdure ${installed_before#installed } is installed already: it stays, and the package" \
    "is tested unpacked instead of installed system-wide"
  system=false
fi

if $system; then
  echo "=== Debian package: installed system-wide, started, removed ==="
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  apt_get() {
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
  }
  trap 'apt_get purge verdure' EXIT
  apt_get install "./$deb"
  # The installed /usr/bin/verdure from an empty directory, in the pseudo-terminal harness.
  installed_program_test /usr
else
  echo "=== Debian package: unpacked into a temporary directory, started ==="
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  # Open to the unprivileged user the test runs the program as, when it runs as root.
  chmod 755 "$root"
  dpkg-deb -x "$deb" "$root"
  installed_program_test "$root/usr"
fi

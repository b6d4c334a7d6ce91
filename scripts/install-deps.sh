#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the PROFILEs named, and any further PACKAGEs given after
# "--"; does nothing when they are all there. With --check it installs nothing: it names what
# is missing and the command that installs it, and fails when anything is.
#
#   scripts/install-deps.sh build                 # what building and running verdure need
#   scripts/install-deps.sh build test            # and what its test suite needs
#   scripts/install-deps.sh build -- librsvg2-bin # and one more package
#   scripts/install-deps.sh --check build test    # only says what is missing
#
# Profiles:
#   build        compiler, CMake, Ninja, ncursesw, libchafa's headers, libpng, toml++, SDL2,
#                zlib, and console-data for the window's font (scripts/run.sh)
#   test         GoogleTest, libvterm, clang-format, X11's headers for the window's tests,
#                man and desktop-file tools, and the locale it_IT.ISO-8859-1 the tests use
#   window-test  an X server of the tests' own and its tools (Xvfb, xdotool, xwd)
#   web          Emscripten and console-data for the page, chromium for its tests (and npm
#                where no npm is installed: scripts/install-web-test-deps.sh)
#   fuzz         clang 19 and its libFuzzer runtime
#   bench        the benchmarks' references: dialog, chafa, dosbox, ncurses-term
#   package      the Debian packaging tools (scripts/package.sh adds the build dependencies)
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A profiles=(
  [build]="cmake ninja-build g++ pkg-config libncurses-dev libchafa-dev libglib2.0-dev
           libpng-dev libtomlplusplus-dev libsdl2-dev zlib1g-dev console-data"
  [test]="clang-format libgtest-dev libgmock-dev libvterm-dev libx11-dev libxtst-dev
          libxdamage-dev locales groff-base desktop-file-utils jq"
  [window-test]="xvfb xdotool x11-apps"
  [web]="emscripten console-data chromium"
  [fuzz]="clang-19 libclang-rt-19-dev"
  [bench]="dialog chafa dosbox ncurses-term"
  [package]="dpkg-dev debhelper lintian"
)
# The locale the tests run the program under, beside the C.UTF-8 every system has.
test_locale=it_IT.iso88591

usage() {
  echo "usage: scripts/install-deps.sh [--check] PROFILE... [-- PACKAGE...]" >&2
  echo "profiles: ${!profiles[*]}" >&2
  exit 2
}

check=false
packages=()
wanted=()
while (($# > 0)); do
  case $1 in
    --check) check=true ;;
    --)
      shift
      packages+=("$@")
      break
      ;;
    *)
      [[ -v profiles[$1] ]] || { echo "install-deps.sh: no profile \"$1\"" >&2 && usage; }
      wanted+=("$1")
      # shellcheck disable=SC2206  # a profile's list is split into its package names
      packages+=(${profiles[$1]})
      ;;
  esac
  shift
done
((${#packages[@]} > 0)) || usage

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' &&
    [[ " ${missing[*]} " != *" $package "* ]]; then
    missing+=("$package")
  fi
done
needs_locale=false
if [[ " ${wanted[*]} " == *" test "* ]] && ! locale -a 2>/dev/null | grep -qx "$test_locale"; then
  needs_locale=true
fi

if $check; then
  ((${#missing[@]} == 0)) && ! $needs_locale && exit 0
  ((${#missing[@]} > 0)) && echo "Missing packages: ${missing[*]}" >&2
  $needs_locale && echo "Missing locale: it_IT.ISO-8859-1 (the tests run the program in it)" >&2
  echo "To install them (as root or with sudo): scripts/install-deps.sh ${wanted[*]}" >&2
  exit 1
fi

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  # Another apt-get may hold the package database for a while: wait for it.
  apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
if $needs_locale; then
  scripts/install-test-locales.sh
fi

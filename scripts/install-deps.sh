#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing verdure need, and the
# further PACKAGEs a script asks for; does nothing when they are all there.
#
#   scripts/install-deps.sh              # what every build and the test suite need
#   scripts/install-deps.sh dialog       # and dialog, for the benchmarks
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  libncurses-dev libchafa-dev libglib2.0-dev libpng-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev libvterm-dev locales groff-base desktop-file-utils
  # The line mode's tests read its JSON back with jq.
  jq
  clang-19 libclang-rt-19-dev
  # The window: SDL2's headers, zlib for compressed fonts, the VGA font of console-data.
  libsdl2-dev zlib1g-dev console-data
  # Its tests and benchmark: an X server of their own, keys, screenshots, drawing reports, and
  # dosbox to compare with.
  xvfb xdotool x11-apps libx11-dev libxtst-dev libxdamage-dev dosbox
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  # Another apt-get may hold the package database for a while: wait for it.
  apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

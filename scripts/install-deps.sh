#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing verdure need; does
# nothing when they are all there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  libncurses-dev libchafa-dev libglib2.0-dev libpng-dev libtomlplusplus-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev
  clang-19 libclang-rt-19-dev
  # The window: SDL2's headers, zlib for compressed fonts, the VGA font of console-data.
  libsdl2-dev zlib1g-dev console-data
  # Its tests and benchmark: an X server of their own, keys, screenshots, drawing reports, and
  # dosbox to compare with.
  xvfb xdotool x11-apps libx11-dev libxtst-dev libxdamage-dev dosbox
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
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/package/verdure_VERSION_ARCH.deb with dpkg-buildpackage
# from a copy of the tree, installing what the build needs first, and checks it with lintian,
# which must report no error and no warning. The test suite runs in the build (dh_auto_test);
# DEB_BUILD_OPTIONS is passed on, so "nocheck" leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
apt_get() {
  # Others may hold the package manager's lock for a while.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}

build_options="${DEB_BUILD_OPTIONS:-}"
# The build profile, as the dependency tools take it and as dpkg-buildpackage does.
profiles=()
build_profiles=()
if [[ " $build_options " == *" nocheck "* ]]; then
  profiles=(-P nocheck)
  build_profiles=(--build-profiles=nocheck)
fi

# The packaging tools, then the build dependencies that debian/control names.
scripts/install-deps.sh package
if ! dpkg-checkbuilddeps "${profiles[@]}" 2>/dev/null; then
  apt_get update
  apt_get build-dep --no-install-recommends "${profiles[@]}" ./
fi

# dpkg-buildpackage writes its results next to the tree it builds: a copy in build/package/,
# without the builds of the tree, keeps them there.
out=build/package
rm -rf "$out"
mkdir -p "$out/verdure"
tar -c --exclude=./build --exclude=./run --exclude=./.git --exclude=./.cache --exclude=./Testing \
  --exclude=./compile_commands.json . | tar -x -C "$out/verdure"

jobs=$(nproc)
((jobs > 8)) && jobs=8
(cd "$out/verdure" &&
  DEB_BUILD_OPTIONS="parallel=$jobs $build_options" dpkg-buildpackage -us -uc -b \
    "${build_profiles[@]}")

changes=("$out"/verdure_*.changes)
lintian --fail-on error,warning "${changes[@]}"
echo "Built and checked: $(ls "$out"/verdure_*.deb)"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the title picture data/built/zolbena.scr from its source data/title/title.svg:
# rsvg-convert draws the SVG at 320x200 and verdure-png2scr turns the drawing into the
# picture file, each pixel in the nearest of the picture's four colours.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build -- librsvg2-bin  # rsvg-convert
cmake --preset app >/dev/null
cmake --build --preset app --target verdure-png2scr

drawing=$(mktemp --suffix=.png)
trap 'rm -f "$drawing"' EXIT
rsvg-convert --width 320 --height 200 --output "$drawing" data/title/title.svg
mkdir -p data/built
build/app/tools/picture/verdure-png2scr "$drawing" data/built/zolbena.scr
echo "data/built/zolbena.scr rebuilt from data/title/title.svg"

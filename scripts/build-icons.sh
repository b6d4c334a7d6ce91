#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the desktop icon in desktop/icons/hicolor/ from the title picture: the same square
# of it (the lettuce, the tomatoes and the garlic), as an SVG cut from data/title/title.svg
# and as PNGs of data/built/zolbena.scr in its four colours. Run it after either changes;
# the icons are kept in the tree so that building and installing need no image tools.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build -- imagemagick
cmake --preset app >/dev/null
cmake --build --preset app --target verdure-scr2png

icons=desktop/icons/hicolor

# The square in the SVG's own space (320x240, where round is round), left, top and side.
square=(106 104 136)
mkdir -p "$icons/scalable/apps"
svg="$icons/scalable/apps/verdure.svg"
sed -e "s|width=\"320\" height=\"200\" viewBox=\"0 0 320 240\" preserveAspectRatio=\"none\"|width=\"256\" height=\"256\" viewBox=\"${square[0]} ${square[1]} ${square[2]} ${square[2]}\"|" \
    -e 's|The title picture of verdure, drawn for its 320x200 four-colour screen.|The icon of verdure: a square of its title picture, made from data/title/title.svg by\n  scripts/build-icons.sh; what follows is the title picture'"'"'s own description.|' \
    data/title/title.svg >"$svg"
grep -q "viewBox=\"${square[0]} " "$svg" || { echo "build-icons.sh: the root element of title.svg changed" >&2; exit 1; }

# The same square in the picture's pixels, whose rows are 1.2 times taller than wide.
picture=$(mktemp --suffix=.png)
trap 'rm -f "$picture"' EXIT
build/app/tools/picture/verdure-scr2png data/built/zolbena.scr "$picture"
crop="${square[2]}x$((square[2] * 10 / 12))+${square[0]}+$((square[1] * 10 / 12))"
for size in 16 22 24 32 48 64 128 256; do
  # Smaller than the square: each pixel the mean of those it covers; larger: whole pixels.
  filter=Box
  ((size > square[2] * 10 / 12)) && filter=Point
  mkdir -p "$icons/${size}x${size}/apps"
  convert "$picture" -crop "$crop" +repage -filter "$filter" -resize "${size}x${size}!" \
    -strip -define png:exclude-chunks=date,time "$icons/${size}x${size}/apps/verdure.png"
done
echo "desktop/icons rebuilt from data/title/title.svg and data/built/zolbena.scr"

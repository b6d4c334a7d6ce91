#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page into build/web/dist (index.html, verdure.js, verdure.wasm) with Debian's
# Emscripten, after installing what it needs (the "web" profile: emscripten, and console-data
# for the font that the page embeds).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
# Emscripten's optimiser finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "The page is in build/web/dist; to try it: python3 -m http.server -d build/web/dist"

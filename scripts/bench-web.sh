#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's benchmark: builds the page (scripts/build-web.sh) and the same program without
# Asyncify (build/web-no-asyncify, for its size alone), then measures the page in headless
# chromium (tests/web/bench.mjs) and prints the README's table.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh >/dev/null
scripts/install-web-test-deps.sh
export NODE_PATH=/usr/share/nodejs
emcmake cmake --preset web -B build/web-no-asyncify -DVERDURE_WEB_ASYNCIFY=OFF >/dev/null
cmake --build build/web-no-asyncify -j "$(($(nproc) < 8 ? $(nproc) : 8))" >/dev/null
node tests/web/bench.mjs build/web-no-asyncify/dist

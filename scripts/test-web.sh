#!/usr/bin/env bash
# Builds the web page and runs its browser test in headless chromium: the page's canvas
# against the frame renderer's frames for the same keys (verdure_reference_frames, from the
# release build, which this builds when it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
scripts/install-deps.sh chromium
command -v npm >/dev/null || scripts/install-deps.sh npm
if [[ ! -x build/release/tests/web/verdure_reference_frames ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target verdure_reference_frames
fi
# puppeteer-core drives the system's chromium and downloads no browser of its own; npm's
# cache stays in build/.
if [[ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; then
  npm ci --prefix tests/web --cache build/npm-cache --no-audit --no-fund
fi
node --test tests/web/page_test.mjs

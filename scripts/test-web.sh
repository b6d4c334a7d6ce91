#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page and runs its browser test in headless chromium: the page's canvas
# against the frame renderer's frames for the same keys (verdure_reference_frames, from the
# release build, which this builds when it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
scripts/install-web-test-deps.sh
if [[ ! -x build/release/tests/web/verdure_reference_frames ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target verdure_reference_frames
fi
node --test tests/web/page_test.mjs

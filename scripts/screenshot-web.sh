#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshot of the web page in headless chromium.
#   scripts/screenshot-web.sh [OUT_FILE]    (default docs/screenshots/web-page.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots/web-page.png}")

scripts/build-web.sh >/dev/null
scripts/install-web-test-deps.sh
node tests/web/screenshot.mjs "$out"
echo "wrote $out"

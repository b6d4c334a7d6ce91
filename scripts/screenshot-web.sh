#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots of the web page in headless chromium, on a desktop and on a
# phone: web-page.png and web-page-phone.png.
#   scripts/screenshot-web.sh [OUT_FOLDER]    (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")

scripts/build-web.sh >/dev/null
scripts/install-web-test-deps.sh
node tests/web/screenshot.mjs "$out"
echo "wrote $out/web-page.png and $out/web-page-phone.png"

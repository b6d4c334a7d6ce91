#!/usr/bin/env bash
# Makes the README's screenshot of the web page in headless chromium.
#   scripts/screenshot-web.sh [OUT_FILE]    (default docs/screenshots/web-page.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots/web-page.png}")

scripts/build-web.sh >/dev/null
scripts/install-deps.sh chromium
command -v npm >/dev/null || scripts/install-deps.sh npm
if [[ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; then
  npm ci --prefix tests/web --cache build/npm-cache --no-audit --no-fund
fi
node tests/web/screenshot.mjs "$out"
echo "wrote $out"

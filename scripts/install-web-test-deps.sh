#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the web page's browser test, benchmark and screenshot need: Debian's chromium
# and npm, and puppeteer-core from tests/web/package-lock.json into build/web/node (it drives
# the system's chromium and downloads no browser of its own). Nothing is kept outside build/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web
command -v npm >/dev/null || scripts/install-deps.sh -- npm
node=build/web/node
if [[ ! $node/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; then
  mkdir -p "$node"
  cp tests/web/package.json tests/web/package-lock.json "$node/"
  npm ci --prefix "$node" --cache build/npm-cache --no-audit --no-fund
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds verdure and its data, and starts it on the bundled
# data set in ./run (the program reads its files from the directory it runs in).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset app >/dev/null
cmake --build --preset app

mkdir -p run
build/app/tools/verdure-data/verdure-data build data/source run
cp data/built/zolbena.scr run/
cd run
exec ../build/app/src/verdure

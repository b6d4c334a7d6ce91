#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building verdure needs when it is missing (the "build" profile alone), builds
# it and starts it; ARGs go to the program. The build stages the bundled data set and the
# title picture in build/app/share/verdure, where the program finds them from its own
# location, as an installed one does.
#
#   scripts/run.sh             # in this terminal
#   scripts/run.sh --window    # in a window of its own
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake --preset app >/dev/null
cmake --build --preset app
exec build/app/src/verdure "$@"

#!/usr/bin/env bash
# Generates the locales that the tests run verdure under, beside the C.UTF-8 that every system
# has: it_IT in ISO-8859-1, a locale whose character set is not UTF-8. Does nothing when it is
# there. Needs the locales package (scripts/install-deps.sh installs it).
set -euo pipefail

if ! locale -a 2>/dev/null | grep -qx 'it_IT.iso88591'; then
  echo "Generating the locale it_IT.ISO-8859-1"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i it_IT -c -f ISO-8859-1 -A /usr/share/locale/locale.alias it_IT.ISO-8859-1
fi

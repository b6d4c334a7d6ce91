#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots of the real program in a real terminal: xterm under
# Xvfb, keys typed with xdotool, the window captured with ImageMagick; then of the program in
# its own window (--window), at its first size, twice 640x480.
#   scripts/screenshots.sh [OUT_DIR]    (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")

scripts/install-deps.sh build window-test -- xterm imagemagick fonts-dejavu-core
cmake --preset app >/dev/null
cmake --build --preset app >/dev/null
run_dir=$(mktemp -d)
trap 'kill ${xterm_pid:-} ${xvfb_pid:-} ${verdure_pid:-} ${window_xvfb_pid:-} 2>/dev/null || true; rm -rf "$run_dir"' EXIT
build/app/tools/verdure-data/verdure-data build data/source "$run_dir"
cp data/built/zolbena.scr "$run_dir/"
mkdir -p "$out"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

program=$PWD/build/app/src/verdure
keys() { xdotool type --window "$window" --delay 120 "$1"; }
key() { xdotool key --window "$window" "$@"; }
shot() {
  sleep 1.5
  import -window "$window" "$out/$1.png"
  echo "wrote $out/$1.png"
}
# Waits for the xterm named $1 that was just started; sets $window.
find_window() {
  sleep 2
  window=$(xdotool search --sync --name "$1" | head -n 1)
}

# A VT340 xterm can show sixel graphics; allowSendEvents lets xdotool type into it
# without a window manager to give it the focus.
(cd "$run_dir" && exec xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' -fs 14 \
  -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm 'XTerm*sixelScrolling: true' -xrm 'XTerm*allowSendEvents: true' -bg black -fg grey -title verdure \
  -e env TERM=xterm-256color "$program") &
xterm_pid=$!
find_window verdure

shot title
keys " "          # leaves the title picture
keys " "          # leaves the disclaimer
shot main-menu
keys "2"          # vegetables: the Notice first
keys " "
key Down Down Right
shot vegetables-list
key Return
shot vegetables-record
key space
keys "m8s" || true  # the window may close before xdotool is done with it
wait "$xterm_pid" || true

# An xterm as it comes, in the C locale: 80x24, its own TERM (xterm, 8 colours), ASCII and the
# line-drawing characters only.
(cd "$run_dir" && exec env -u LC_ALL -u LC_CTYPE LANG=C xterm -fa 'DejaVu Sans Mono' -fs 14 \
  -xrm 'XTerm*allowSendEvents: true' -title verdure-ascii -e "$program") &
xterm_pid=$!
find_window verdure-ascii

keys " "          # leaves the title picture
keys " "          # leaves the disclaimer
shot main-menu-80x24-ascii
keys "8s" || true
wait "$xterm_pid" || true

# The window, on a screen of its own large enough for its first size.
window_display=:$((200 + RANDOM % 100))
Xvfb "$window_display" -screen 0 1280x1024x24 -nolisten tcp &
window_xvfb_pid=$!
export DISPLAY=$window_display
sleep 1
(cd "$run_dir" && exec "$program" --window) &
verdure_pid=$!
window=$(xdotool search --sync --pid "$verdure_pid" | head -n 1)
xdotool windowfocus --sync "$window"
# Typed where the keyboard is, on the window given it: SDL takes the keys that the X server
# sends, as a user types them.
window_key() { xdotool key "$@"; }

shot window-title
window_key space         # leaves the title picture
window_key space         # leaves the disclaimer
sleep 0.5
window_key 2             # vegetables: the Notice first
sleep 0.5
window_key space
window_key Down Down Right
shot window-list
window_key m
sleep 0.5
window_key 8
sleep 0.5
window_key s
wait "$verdure_pid" || true

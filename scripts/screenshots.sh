#!/usr/bin/env bash
# Makes the README's screenshots of the real program in a real terminal: xterm under
# Xvfb, keys typed with xdotool, the window captured with ImageMagick; then of the program in
# its own window (--window), at its first size, twice 640x480.
#   scripts/screenshots.sh [OUT_DIR]    (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")

packages=(xvfb xterm xdotool imagemagick fonts-dejavu-core)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scripts/install-deps.sh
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

# A VT340 xterm can show sixel graphics; allowSendEvents lets xdotool type into it
# without a window manager to give it the focus.
program=$PWD/build/app/src/verdure
(cd "$run_dir" && exec xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' -fs 14 \
  -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -xrm 'XTerm*sixelScrolling: true' -xrm 'XTerm*allowSendEvents: true' -bg black -fg grey -title verdure \
  -e env TERM=xterm-256color "$program") &
xterm_pid=$!
sleep 2
window=$(xdotool search --sync --name verdure | head -n 1)

shot() {
  sleep 1.5
  import -window "$window" "$out/$1.png"
  echo "wrote $out/$1.png"
}
keys() { xdotool type --window "$window" --delay 120 "$1"; }
key() { xdotool key --window "$window" "$@"; }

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
keys "m8s" || true  # xterm may be gone before xdotool is done with it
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

#!/bin/sh
# Takes screenshots of the game under a virtual X server:
#   docs/screenshot.png      the main window with the About window at start-up
#   docs/board.png           the board once the About window is closed
#   docs/save-panel.png      the save panel opened from "File" > "Salva Partita"
# Usage: scripts/screenshot.sh [path to borvantia] [output folder]
set -eu
cd "$(dirname "$0")/.."
exe="$(realpath "${1:-build/borvantia}")"
out="$(realpath -m "${2:-docs}")"
mkdir -p "$out"
tests/support/xvfb_run.sh sh -c '
  set -eu
  exe="$1"; out="$2"
  "$exe" & pid=$!
  for i in $(seq 1 50); do
    xdotool search --name "^Borvantia$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1.5
  import -window root -crop 680x500+172+55 "$out/screenshot.png"
  xdotool key Return
  sleep 0.5
  win=$(xdotool search --name "^Borvantia$" | head -n 1)
  import -window "$win" "$out/board.png"
  xdotool windowfocus --sync "$win" key alt+f
  sleep 0.3
  xdotool key Down; sleep 0.2; xdotool key Down; sleep 0.2
  xdotool key Return
  sleep 0.7
  import -window "$win" "$out/save-panel.png"
  kill "$pid"
' sh "$exe" "$out"
echo "screenshots in $out"

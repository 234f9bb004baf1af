#!/bin/sh
# The real game under a virtual X server opens "Probabilità e statistiche"
# from the "?" menu: the window comes from its module, loaded only then.
# Usage: odds_module.sh GAME
set -eu
exe="$1"
command -v xdotool >/dev/null 2>&1 || { echo "SKIP: xdotool is not installed"; exit 77; }
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  "$0" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  loaded() { grep -q borvantia_odds "/proc/$pid/maps"; }
  for i in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Borvantia\": (\"borvantia\"" && break
    sleep 0.1
  done
  sleep 1
  loaded && { echo "FAIL: the odds module is loaded at start-up"; exit 1; }
  xdotool key Return  # "Continua" closes the About window
  sleep 0.5
  wid=$(xdotool search --onlyvisible --classname "^borvantia$" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + 87)) $((Y + 7)) click 1  # the "?" menu
  sleep 0.5
  xdotool key Down Down Return
  for i in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q "Probabilit"; then
      loaded || { echo "FAIL: the window is shown but its module is not loaded"; exit 1; }
      echo "odds window shown from its module"; exit 0
    fi
    sleep 0.1
  done
  echo "FAIL: no odds window"; exit 1
' "$exe"

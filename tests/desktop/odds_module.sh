#!/bin/sh
# The real game under a virtual X server of its own opens "Probabilità e
# statistiche" from the "?" menu: the window comes from its module, loaded
# only then.
# Usage: odds_module.sh GAME
set -eu
exe="$1"
tests="$(cd "$(dirname "$0")/.." && pwd)"
command -v xdotool >/dev/null 2>&1 || { echo "SKIP: xdotool is not installed"; exit 77; }
exec "$tests/support/xvfb_run.sh" -s "-screen 0 1280x1024x24" sh -c '
  . "$0/support/wait_for.sh"
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  loaded() { grep -q borvantia_odds "/proc/$pid/maps"; }
  visible() { xdotool search --onlyvisible --name "$1" >/dev/null; }
  # Start-up is over once the About window shows over the board.
  wait_for 60 "the About window" visible "^About\$" || exit 1
  loaded && { echo "FAIL: the odds module is loaded at start-up"; exit 1; }
  about=$(xdotool search --onlyvisible --name "^About\$" | head -1)
  xdotool windowfocus --sync "$about" key Return  # "Continua" closes the About window
  gone() { ! visible "^About\$"; }
  wait_for 30 "the About window to close" gone || exit 1
  wid=$(xdotool search --onlyvisible --classname "^borvantia$" | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  before=$(xwininfo -root -children | grep -c "^ *0x")
  xdotool mousemove $((X + 87)) $((Y + 7)) click 1  # the "?" menu
  menu_open() { [ "$(xwininfo -root -children | grep -c "^ *0x")" -gt "$before" ]; }
  wait_for 30 "the \"?\" menu" menu_open || exit 1
  xdotool key Down Down Down Return  # past "Come si gioca" and "About"
  shown() { xwininfo -root -tree 2>/dev/null | grep -q "Probabilit"; }
  if wait_for 60 "the odds window" shown; then
    loaded || { echo "FAIL: the window is shown but its module is not loaded"; exit 1; }
    echo "odds window shown from its module"; exit 0
  fi
  echo "FAIL: no odds window"; exit 1
' "$tests" "$exe"

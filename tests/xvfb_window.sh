#!/bin/sh
# Starts the real game under a virtual X server, waits for its window, then
# closes it: once as from a menu, once as a desktop's session manager restores
# it, with Qt's own options on its command line.
set -eu
exe="$1"
show() {
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$0" "$@" & pid=$!
    for i in $(seq 1 100); do
      if xwininfo -root -tree 2>/dev/null | grep -q "\"Borvantia\""; then
        kill "$pid"; wait "$pid" 2>/dev/null || true
        echo "window shown: $*"; exit 0
      fi
      kill -0 "$pid" 2>/dev/null || { echo "game exited early: $*"; exit 1; }
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    echo "no window: $*"; exit 1
  ' "$exe" "$@"
}
show
show -session 1a2b3c4d5e -style fusion

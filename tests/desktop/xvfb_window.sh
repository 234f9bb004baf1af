#!/bin/sh
# Starts the real game under a virtual X server of its own, waits for its
# window, then closes it: once as from a menu, once as a desktop's session
# manager restores it, with Qt's own options on its command line.
set -eu
exe="$1"
tests="$(cd "$(dirname "$0")/.." && pwd)"
# The game's settings (the rules offered at the first start) kept out of the user's own.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
show() {
  "$tests/support/xvfb_run.sh" sh -c '
    . "$0/support/wait_for.sh"
    exe="$1"; shift
    exec 3>&1
    "$exe" "$@" & pid=$!
    shown() {
      kill -0 "$pid" 2>/dev/null || { echo "game exited early: $*" >&3; exit 1; }
      xwininfo -root -tree 2>/dev/null | grep -q "\"Borvantia\""
    }
    if wait_for 60 "the window" shown "$@"; then
      kill "$pid"; wait "$pid" 2>/dev/null || true
      echo "window shown: $*"; exit 0
    fi
    kill "$pid" 2>/dev/null || true
    echo "no window: $*"; exit 1
  ' "$tests" "$exe" "$@"
}
show
show -session 1a2b3c4d5e -style fusion

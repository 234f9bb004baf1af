#!/bin/sh
# Runs a command under a virtual X server of its own. Xvfb picks a free display
# itself and writes its number once it takes connections (-displayfd), so runs
# side by side, and any X server the machine already has, never race for one.
# No TCP port is opened. Exits with the command's status, 77 when Xvfb is missing.
# Usage: xvfb_run.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENT...]
set -eu
server_args="-screen 0 1024x768x24"
if [ "${1:-}" = "-s" ]; then
  server_args="$2"
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: xvfb_run.sh [-s \"SERVER ARGUMENTS\"] COMMAND [ARGUMENT...]" >&2; exit 2; }
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: Xvfb is not installed"; exit 77; }

run="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# shellcheck disable=SC2086  # the server's arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$run/display" 2>"$run/xvfb.log" &
xvfb_pid=$!
# The number arrives with its line end once the server listens; a server that
# dies first is a failure, however long it took.
until grep -q '^[0-9][0-9]*$' "$run/display" 2>/dev/null; do
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$run/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(cat "$run/display")"
export DISPLAY
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"

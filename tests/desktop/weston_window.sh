#!/bin/sh
# Runs a window test natively on Wayland: a headless Weston with its desktop
# shell, its socket in a private runtime folder under a name of this run, the
# test on Qt's wayland platform at the given scale factor.
# Usage: weston_window.sh TEST [SCALE]
set -eu
tests="$(cd "$(dirname "$0")/.." && pwd)"
. "$tests/support/wait_for.sh"
test_exe="$1"
scale="${2:-1}"

command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed"; exit 77; }
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "ok installed" \
  || { echo "SKIP: qt6-wayland is not installed"; exit 77; }

run="$(mktemp -d)"
chmod 700 "$run"
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT INT TERM

export XDG_RUNTIME_DIR="$run"
unset DISPLAY
socket="wayland-${run##*.}"
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=800 --idle-time=0 \
  --log="$run/weston.log" &
weston_pid=$!
listening() {
  kill -0 "$weston_pid" 2>/dev/null || { echo "Weston stopped:" >&3; cat "$run/weston.log" >&3; exit 1; }
  [ -S "$run/$socket" ]
}
exec 3>&1
wait_for 60 "Weston" listening || { cat "$run/weston.log"; exit 1; }

# No sound server here: the beep says so once and stays silent.
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR="$scale" \
  PULSE_SERVER="unix:$run/no-sound-server" "$test_exe"

#!/bin/sh
# Hears the system beep. A PulseAudio server with only a null sink runs in a
# private runtime folder; the real game runs under a virtual X server with that
# server, the About window is closed with "Continua" and the lever is pulled
# with the mouse; the sink's monitor is recorded and the spin's beep must be in
# it. Then the bell rings twice in quick succession, and both beeps must be heard.
# Usage: beep_heard.sh GAME TEST_SYSTEM_BELL
set -eu
. "$(cd "$(dirname "$0")" && pwd)/../support/wait_for.sh"
. "$(cd "$(dirname "$0")" && pwd)/../support/null_sink.sh"
game="$1"
bell_test="$2"

for tool in pulseaudio pactl parec sox Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f /usr/share/sounds/freedesktop/stereo/bell.oga ] || { echo "SKIP: no freedesktop sound theme"; exit 77; }

run="$(mktemp -d)"
pa_pid=""
rec_pid=""
game_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null && wait "$pa_pid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT INT TERM

start_null_sink "$run" || exit 1

# Starts recording the sink's monitor into $1.
record() {
  # A short latency asked on the monitor makes the null sink play in small
  # steps instead of its default two-second blocks.
  parec --latency-msec=20 -d borvantia_test.monitor --raw --format=s16le --rate=44100 --channels=1 >"$1" &
  rec_pid=$!
  # The monitor streams silence all the time: the first bytes tell that the
  # recording runs.
  wait_for 30 "parec to record" test -s "$1" || exit 1
}
stop_recording() {
  kill "$rec_pid" 2>/dev/null || true
  wait "$rec_pid" 2>/dev/null || true
  rec_pid=""
}
# The start times of the sounds in a recording: runs of samples above 3 % of
# full scale, a new sound after 50 ms of quiet.
onsets() {
  sox -t raw -r 44100 -e signed -b 16 -c 1 "$1" -t dat - 2>/dev/null | awk '
    /^;/ { next }
    { t = $1; v = $2 < 0 ? -$2 : $2
      if (v > 0.03) { if (last == "" || t - last > 0.05) printf "%.2f\n", t; last = t } }'
}

# 1. A spin of the real game, on a virtual X server of its own (-displayfd
# picks a free display without racing other tests).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb_pid=$!
wait_for 60 "Xvfb" grep -q "^[0-9][0-9]*\$" "$run/display" || { cat "$run/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$run/display")"
# The first visible window of that name, waited for.
window() {
  wait_for 60 "the window $1" xdotool search --onlyvisible --name "$1" || exit 1
  xdotool search --onlyvisible --name "$1" | head -n 1
}
record "$run/spin.raw"
"$game" 2>"$run/game.err" &
game_pid=$!
about="$(window "^About\$")"
sleep 0.5
xdotool mousemove --window "$about" 356 188 click 1    # "Continua"
main="$(window "^Borvantia\$")"
sleep 0.5
# The lever: the trough under its thumb, in the window below the menu bar.
xdotool mousemove --window "$main" 236 90 click 1
i=0
until [ -n "$(onsets "$run/spin.raw")" ]; do
  i=$((i + 1)); [ "$i" -lt 60 ] || break
  sleep 0.5
done
sleep 1
stop_recording
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
game_pid=""
unset DISPLAY
spin="$(onsets "$run/spin.raw")"
echo "spin: sounds at $(echo $spin) s"
[ "$(echo "$spin" | grep -c .)" -eq 1 ] || { echo "expected one beep at the end of the spin"; exit 1; }

# 2. Two beeps 400 ms apart, as two quick hits of the symbol hunt give.
record "$run/two.raw"
BORVANTIA_HEAR_BELL=1 QT_QPA_PLATFORM=offscreen "$bell_test" twoQuickBeepsForTheRecording
stop_recording
two="$(onsets "$run/two.raw")"
echo "two beeps: sounds at $(echo $two) s"
[ "$(echo "$two" | grep -c .)" -eq 2 ] || { echo "expected two beeps"; exit 1; }
echo "beeps heard"

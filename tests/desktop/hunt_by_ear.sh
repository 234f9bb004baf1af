#!/bin/sh
# A player who only listens plays ten symbol hunts: the real game under a
# virtual X server, sound through a PulseAudio server with only a null sink,
# whose monitor the player records, and the game's speech log (what it tells
# a screen reader, as it tells it). The player presses Space 300 ms after it
# hears the hunt's cue or the words "Eccolo, ...", whichever comes first, once
# for each appearance, and does nothing else; it never looks at the screen.
# In every hunt the symbol to find pops up on four ticks (tests/support/play_driver
# --hunts); at least nine hunts of ten must be completed.
# Usage: hunt_by_ear.sh PLAY_DRIVER
set -eu
tests="$(cd "$(dirname "$0")/.." && pwd)"
. "$tests/support/wait_for.sh"
. "$tests/support/null_sink.sh"
driver="$1"
hunts=10

for tool in pulseaudio pactl parec Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

run="$(mktemp -d)"
pids=""
pa_pid=""
cleanup() {
  for pid in $pids $pa_pid; do kill "$pid" 2>/dev/null || true; done
  # Their last files are written as they go: the folder goes after them.
  for pid in $pids $pa_pid; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$run" 2>/dev/null || { sleep 1; rm -rf "$run" 2>/dev/null || true; }
}
trap cleanup EXIT INT TERM

start_null_sink "$run" || exit 1

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
pids="$pids $!"
wait_for 60 "Xvfb" grep -q "^[0-9][0-9]*\$" "$run/display" || { cat "$run/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$run/display")"

# The ear: the sink's monitor, read as it plays. The cue is two short notes of
# about 1.6 and 2.3 kHz; it is told from other sounds (the beep of a find) by
# the crossings of zero in its first 30 ms. And the speech log, read as it
# grows. 300 ms after a cue or "Eccolo", Space: the cue and the words of one
# appearance make one press (appearances are never on two ticks in a row).
cat >"$run/ear.py" <<'PY'
import os, subprocess, sys, threading, time
speech_log = sys.argv[1]
lock = threading.Lock()
last_press = [0.0]


def press(why):
    time.sleep(0.3)
    with lock:
        if time.monotonic() - last_press[0] < 0.4:
            return
        last_press[0] = time.monotonic()
        subprocess.run(["xdotool", "key", "space"])
    print("pressed at " + why, flush=True)


def listen_to_speech():
    while not os.path.exists(speech_log):
        time.sleep(0.05)
    with open(speech_log) as log:
        while True:
            line = log.readline()
            if not line:
                time.sleep(0.02)
                continue
            if line.startswith("said Eccolo, "):
                threading.Thread(target=press, args=("words",), daemon=True).start()


threading.Thread(target=listen_to_speech, daemon=True).start()
rate = 44100
block = rate // 100  # 10 ms
rec = subprocess.Popen(["parec", "--latency-msec=10", "-d", "borvantia_test.monitor", "--raw",
                        "--format=s16le", "--rate=%d" % rate, "--channels=1"], stdout=subprocess.PIPE)
quiet = 0
loud = []
print("listening", flush=True)
while True:
    data = rec.stdout.read(block * 2)
    if not data:
        break
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
    peak = max(abs(s) for s in samples)
    if peak < 1000:
        quiet += 1
        if quiet >= 5:
            loud = []
        continue
    quiet = 0
    loud.append(samples)
    if len(loud) == 3:
        # After the first block, in which the sound may begin anywhere.
        both = loud[1] + loud[2]
        crossings = sum(1 for a, b in zip(both, both[1:]) if (a < 0) != (b < 0))
        hz = crossings / 2 / (len(both) / rate)
        if 1300 < hz < 1850:
            threading.Thread(target=press, args=("cue (%.0f Hz)" % hz,), daemon=True).start()
        else:
            print("heard another sound (%.0f Hz)" % hz, flush=True)
PY
python3 "$run/ear.py" "$run/game.log" >"$run/ear.log" 2>&1 &
pids="$pids $!"
wait_for 30 "the ear to listen" grep -q listening "$run/ear.log" || { cat "$run/ear.log"; exit 1; }

BORVANTIA_HUNT_CUE=1 "$driver" --hunts "$hunts" >"$run/game.log" 2>"$run/game.err" &
game=$!
pids="$pids $game"
window() {
  wait_for 60 "the window $1" xdotool search --onlyvisible --name "$1" || exit 1
  xdotool search --onlyvisible --name "$1" | head -n 1
}
about="$(window "^About\$")"
xdotool windowfocus --sync "$about" key Return
about_gone() { ! xdotool search --onlyvisible --name '^About$'; }
wait_for 60 "the About window to close" about_gone || exit 1
main="$(window "^Borvantia\$")"
xdotool windowfocus --sync "$main"
# The game ends itself after the last hunt.
game_ended() { ! kill -0 "$game" 2>/dev/null; }
wait_for $((hunts * 40)) "the hunts to end" game_ended || { tail "$run/game.log"; exit 1; }

completed=$(grep -c "^said Caccia al simbolo completata" "$run/game.log" || true)
ended=$(grep -c "^said Caccia al simbolo completata\|^said Caccia al simbolo, tempo scaduto" "$run/game.log" || true)
presses=$(grep -c "^pressed" "$run/ear.log" || true)
on_cue=$(grep -c "^pressed at cue" "$run/ear.log" || true)
on_words=$(grep -c "^pressed at words" "$run/ear.log" || true)
wrong=$(grep -c "^said Sbagliato" "$run/game.log" || true)
echo "hunts ended: $ended, completed by ear: $completed; presses: $presses ($on_cue on the cue, $on_words on the words), wrong: $wrong"
[ "$ended" -eq "$hunts" ] || { echo "FAIL expected $hunts hunts"; tail -20 "$run/game.log"; exit 1; }
[ "$completed" -ge $((hunts - 1)) ] || { echo "FAIL fewer than $((hunts - 1)) hunts completed"; cat "$run/ear.log"; exit 1; }
echo "hunts won by ear"

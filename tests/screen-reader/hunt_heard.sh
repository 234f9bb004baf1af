#!/bin/bash
# Symbol hunts played by ear with a real screen reader and real speech: Orca
# speaking through speech-dispatcher and the espeak-ng synthesiser, at Orca's
# own default rate, on a PulseAudio server with only null sinks; the game on a
# virtual X server of its own, with a private D-Bus session and accessibility
# bus. The hunts are the game's own (tests/play_driver --hunts N --free): the
# symbols pop up as chance draws them.
#
# The player only listens: it follows the speech server's log, which tells
# when each utterance really started and ended, and presses Space (through
# Orca, which passes every key on) a moment after it hears "Eccolo", as a
# person would once the word is out. At the end the test sets the time each
# tick began beside the time its word started, and says how often the wanted
# symbol's word started within half a second of its tick (on the ticks a
# player can catch: the tick that ends a hunt takes its symbol away with the
# outcome at once, and says nothing of it), how many hunts were completed or
# ran out of time, and what the presses found.
#
# It also tells, from what the speech server said to its end, in how many
# hunts the task ("Caccia al simbolo: trova ...", said as the spin that starts
# a hunt says it) was heard whole before the first symbol, and how many finds
# ("Trovato!") and wrong presses ("Sbagliato, persi ...") were heard whole.
# Orca runs in Italian, with espeak-ng's Italian voice, as an Italian player
# has it (scripts/install-deps.sh test makes the it_IT.UTF-8 locale).
#
# It fails when a hunt does not end, when Orca speaks none of the hunt's
# ticks, when fewer than HUNT_HEARD_MIN_IN_TIME per cent (75) of the wanted
# symbol's words start within half a second of the tick that showed it, or
# when fewer than HUNT_HEARD_MIN_WHOLE per cent (75) of the tasks, of the
# finds or of the wrong presses are heard whole. The player's score is told,
# not judged: it depends on the machine's load. Skips (77) with a message
# where a program is missing.
#
#   hunt_heard.sh PLAY_DRIVER [HUNTS [--slow|--cue]]
# HUNT_HEARD_WRONG=1: the player also presses once in each hunt on the first
# other symbol said, to hear what a wrong press costs.
# --slow plays them with "Caccia lenta" chosen; --cue turns the hunt's cue on
# and the player presses on the cue too (speech then plays on a sink of its
# own, so that the cue is told from the words by where it sounds).
set -u
driver="$1"
hunts="${2:-${HUNT_HEARD_HUNTS:-4}}"
mode="${3:-}"
slow=""
[ "$mode" = "--slow" ] && slow="--slow"
here="$(cd "$(dirname "$0")/.." && pwd)"
for tool in Xvfb dbus-run-session dbus-send xdotool orca pulseaudio pactl parec python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
. "$here/support/speech_server.sh"
if missing=$(speech_packages_missing); then
  echo "SKIP: $missing is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi

if [ -z "${HUNT_HEARD_INNER:-}" ]; then
  export HUNT_HEARD_INNER=1
  exec dbus-run-session -- "$here/support/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" "$@"
fi
. "$here/support/wait_for.sh"
. "$here/support/null_sink.sh"

work="$(mktemp -d)"
[ -z "${HUNT_HEARD_KEEP:-}" ] || echo "work: $work"
pids=()
pa_pid=""
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  [ -z "$pa_pid" ] || kill "$pa_pid" 2>/dev/null || true
  [ -n "${HUNT_HEARD_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

display="$DISPLAY"
start_null_sink "$work" || exit 1
export DISPLAY="$display"
if [ "$mode" = "--cue" ]; then
  pactl load-module module-null-sink sink_name=borvantia_speech >/dev/null || exit 1
  export PULSE_SINK=borvantia_speech
fi
start_speech_server "$work" || exit 1
unset PULSE_SINK
pids+=("$spd_pid")

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
a11y_bus() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    grep -q "unix:"
}
wait_for 60 "the accessibility bus" a11y_bus || exit 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# Italian, as the player has it: Orca's own words and its voice.
if locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
  export LANG=it_IT.UTF-8 LANGUAGE=it
  unset LC_ALL
else
  echo "note: no it_IT.UTF-8 locale (scripts/install-deps.sh test makes it): Orca speaks its own words in English"
fi

# Orca with its settings afresh, in a home of the test's own; it refuses to
# start beside another Orca of the same user, so this run counts only its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/bin"
log="$work/orca.debug"
real_pgrep="$(command -v pgrep)"
cat >"$work/bin/pgrep" <<PGREP
#!/bin/sh
for pid in \$("$real_pgrep" "\$@"); do
  tr '\\0' '\\n' </proc/\$pid/environ 2>/dev/null | grep -qxF "HUNT_HEARD_LOG=$log" && echo "\$pid"
done
exit 0
PGREP
chmod +x "$work/bin/pgrep"
HUNT_HEARD_LOG="$log" PATH="$work/bin:$PATH" orca --debug-file "$log" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=($orca_pid)
orca_alive() { kill -0 "$orca_pid" 2>/dev/null || { echo "Orca stopped:"; cat "$work/orca.log"; exit 1; }; }
speaks() { orca_alive; grep -q "$1" "$speech_log"; }
wait_for 90 "Orca's first words through the speech server" speaks "INDEX MARK: __spd_begin" ||
  { tail -20 "$speech_log"; exit 1; }

# The ear: hears each utterance start in the speech server's log and presses
# Space once "Eccolo" has been said: its start, the words before it, and a
# listener's reaction of a quarter of a second.
cat >"$work/ear.py" <<'PY'
import os, subprocess, sys, threading, time
REACTION = 0.25
rate = [20.0]   # characters a second, from the utterances heard so far
follow = subprocess.Popen([sys.executable, sys.argv[1], "--follow", sys.argv[2]],
                          stdout=subprocess.PIPE, text=True)
print("listening", flush=True)


def listen_for_the_cue():
    # The cue: two short notes of about 1.6 and 2.3 kHz on the game's sink,
    # told from the beep of a find by its crossings of zero.
    rate_hz = 44100
    block = rate_hz // 100
    rec = subprocess.Popen(["parec", "--latency-msec=10", "-d", "borvantia_test.monitor", "--raw",
                            "--format=s16le", "--rate=%d" % rate_hz, "--channels=1"], stdout=subprocess.PIPE)
    quiet, loud = 0, []
    while True:
        data = rec.stdout.read(block * 2)
        if not data:
            return
        samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
        if max(abs(v) for v in samples) < 1000:
            quiet += 1
            if quiet >= 5:
                loud = []
            continue
        quiet = 0
        loud.append(samples)
        if len(loud) == 3:
            both = loud[1] + loud[2]
            crossings = sum(1 for a, b in zip(both, both[1:]) if (a < 0) != (b < 0))
            if 1300 < crossings / 2 / (len(both) / rate_hz) < 1850:
                seen = time.time()
                threading.Thread(target=press, args=(seen + REACTION, seen, "cue"), daemon=True).start()


last_seen = [0.0]
press_lock = threading.Lock()
# The cue sounds as the symbol pops up and its word starts about a tenth of a
# second later: what is heard within this much of the last showing heard is
# that showing again. A tick lasts 0.63 s at the least.
SAME_SHOWING = 0.4


def press(at, seen, heard):
    delay = at - time.time()
    if delay > 0:
        time.sleep(delay)
    with press_lock:
        # The cue and the words of one showing make one press; two showings
        # in a row, two.
        if abs(seen - last_seen[0]) < SAME_SHOWING:
            return
        last_seen[0] = seen
        subprocess.run(["xdotool", "key", "space"])
    print("pressed %.3f %s" % (time.time(), heard), flush=True)


if len(sys.argv) > 3 and sys.argv[3] == "--cue":
    threading.Thread(target=listen_for_the_cue, daemon=True).start()
started = {}
# With HUNT_HEARD_WRONG=1 the player also presses once in each hunt on
# another symbol, the first one said after the task, as a player who errs.
SYMBOLS = ("cassetta postale", "orologio", "lampadina", "domino", "aereo", "mappamondo", "atomo", "stivaletto",
           "cubo magico")
err_once = os.environ.get("HUNT_HEARD_WRONG") == "1"
wrong_due = [False]
for line in follow.stdout:
    kind, t, text = line.rstrip("\n").split(" ", 2)
    if kind == "start":
        started[text] = float(t)
    elif kind == "end" and text in started and len(text) > 10:
        rate[0] = len(text) / max(0.2, float(t) - started.pop(text))
    if kind == "start" and "Caccia al simbolo: trova" in text:
        wrong_due[0] = err_once
    elif kind == "start" and wrong_due[0] and text.rstrip(".") in SYMBOLS:
        wrong_due[0] = False
        at = float(t) + len(text) / rate[0] + REACTION
        threading.Thread(target=press, args=(at, float(t), "wrong: " + text), daemon=True).start()
    if kind != "start" or "Eccolo" not in text:
        continue
    at = float(t) + (text.index("Eccolo") + len("Eccolo")) / rate[0] + REACTION
    threading.Thread(target=press, args=(at, float(t), text), daemon=True).start()
PY
python3 "$work/ear.py" "$here/support/speech_log.py" "$speech_log" "$mode" >"$work/ear.log" 2>&1 &
pids+=($!)
wait_for 30 "the ear to listen" grep -q listening "$work/ear.log" || { cat "$work/ear.log"; exit 1; }

cue=0
[ "$mode" = "--cue" ] && cue=1
BORVANTIA_HUNT_CUE=$cue "$driver" --hunts "$hunts" --free $slow </dev/null >"$work/game.log" 2>"$work/game.err" &
game=$!
pids+=($game)
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep -q .; }
wait_for 90 "the About window" window '^About$' || { cat "$work/game.err"; exit 1; }
# Orca follows the game once it has said its first window.
wait_for 90 "Orca to say the About window" speaks "Queueing message .*About" || { tail -20 "$speech_log"; exit 1; }
xdotool search --onlyvisible --name '^About$' | head -n 1 | xargs -r -I{} xdotool windowfocus --sync {} key Return
about_gone() { ! window '^About$'; }
wait_for 60 "the About window to close" about_gone || exit 1
xdotool search --onlyvisible --name '^Borvantia$' | head -n 1 | xargs -r -I{} xdotool windowfocus --sync {}
game_ended() { ! kill -0 "$game" 2>/dev/null; }
wait_for $((hunts * 90 + 60)) "the hunts to end" game_ended || { tail -20 "$work/game.log"; exit 1; }
sleep 0.5  # the last words leave the log's buffer

python3 "$here/support/speech_log.py" "$speech_log" >"$work/heard.txt"
python3 - "$work/game.log" "$work/heard.txt" "$work/ear.log" "$hunts" <<'PY'
import os
import sys
game, heard, ear, hunts = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
ticks = []        # (time, shown, wanted, ended the hunt)
said = []
for line in open(game):
    w = line.split(" ", 3)
    if w[0] == "tick":
        w = line.split()
        ticks.append((float(w[1]), int(w[2]), int(w[3]), len(w) > 4 and w[4] == "1"))
    elif w[0] == "said":
        said.append(line.split(" ", 2)[2].strip())
spoken = []       # (start, end, text, said whole)
for line in open(heard):
    start, end, how, text = line.rstrip("\n").split(" ", 3)
    spoken.append((float(start), None if end == "-" else float(end), text, how == "whole"))
names = {5: "cassetta postale", 6: "orologio", 7: "lampadina", 8: "domino", 9: "aereo", 10: "mappamondo",
         11: "atomo", 12: "stivaletto", 13: "cubo magico"}
# A showing the player can catch: the symbol to find on a tick that does not
# end the hunt. On the tick that ends it the outcome takes the symbol away at
# once (it is not said and not cued), for any player.
wanted_ticks = [(i, t) for i, t in enumerate(ticks) if t[1] == t[2] and not t[3]]
last_showings = sum(1 for t in ticks if t[1] == t[2] and t[3])
eccolo = [s for s in spoken if "Eccolo" in s[2]]
# A wanted symbol's word: "Eccolo, <its name>" started after its tick and
# before the next tick's word could be.
delays = []
used = set()
for i, (t, shown, wanted, _) in wanted_ticks:
    until = ticks[i + 1][0] if i + 1 < len(ticks) else t + 2.0
    found = None
    for j, s in enumerate(eccolo):
        if j not in used and t - 0.05 <= s[0] <= until + 0.05 and ("Eccolo, " + names.get(shown, "?")) in s[2]:
            found = j
            break
    if found is None:
        delays.append(None)
    else:
        used.add(found)
        delays.append(eccolo[found][0] - t)
in_time = sum(1 for d in delays if d is not None and d <= 0.5)
share = 100.0 * in_time / len(delays) if delays else 100.0
print("ticks: %d, the wanted symbol on %d that a player can catch (and on %d that ended their hunt); its word "
      "started within 0.5 s on %d (%.0f %%): %s"
      % (len(ticks), len(wanted_ticks), last_showings, in_time, share,
         ", ".join("never" if d is None else "%.2f s" % d for d in delays)))
# By hunt, as the game saw it: how often the symbol to find showed where it
# could be caught, the finds, the wrong presses and the outcome.
hunt_rows = []
for line in open(game):
    w = line.split()
    if w[0] == "hunt":
        hunt_rows.append({"shown": 0, "finds": 0, "wrong": 0, "completed": False})
    elif not hunt_rows:
        continue
    elif w[0] == "tick" and w[2] == w[3] and not (len(w) > 4 and w[4] == "1"):
        hunt_rows[-1]["shown"] += 1
    elif w[0] == "found":
        hunt_rows[-1]["finds"] += 1
    elif w[0] == "outcome" and w[2] == "COMPLETATO":
        hunt_rows[-1]["completed"] = True
    elif w[0] == "said" and w[2].startswith("Sbagliato"):
        hunt_rows[-1]["wrong"] += 1
playable = [h for h in hunt_rows if h["shown"] > 0]
won = [h for h in playable if (h["completed"] or h["finds"] >= min(3, h["shown"])) and h["wrong"] == 0]
print("hunts won by ear (completed, or every showing caught, no wrong press): %d of the %d in which the symbol "
      "showed (%s)" % (len(won), len(playable),
                       ", ".join("%d/%d%s" % (h["finds"], h["shown"], " completed" if h["completed"] else "")
                                 for h in hunt_rows)))
# Heard, not meant: what the speech server said to its end. Each hunt's task
# before its first symbol; each find ("Trovato!") and each wrong press's cost
# ("Sbagliato, persi ...") whole, begun within two seconds of it.
hunt_starts = []  # (time, wanted, its first tick's time)
for line in open(game):
    w = line.split()
    if w[0] == "hunt":
        hunt_starts.append([float(w[1]), int(w[3]), None])
    elif w[0] == "tick" and hunt_starts and hunt_starts[-1][2] is None:
        hunt_starts[-1][2] = float(w[1])
tasks_heard = 0
for start, wanted, first_tick in hunt_starts:
    task = "trova %s, " % names.get(wanted, "?")
    # Said to its end, and begun before the first tick: the first symbol's
    # word, which would have cut it short, came after it.
    if any(s[3] and task in s[2] and start - 0.1 <= s[0] and (first_tick is None or s[0] < first_tick)
           for s in spoken):
        tasks_heard += 1


def heard_whole(times, words):
    whole = 0
    for t in times:
        if any(words in s[2] and s[3] and t - 0.1 <= s[0] <= t + 2.0 for s in spoken):
            whole += 1
    return whole


find_times = [float(l.split()[1]) for l in open(game) if l.startswith("found ")]
wrong_times = [float(l.split()[1]) for l in open(game) if l.startswith("said ") and l.split(" ", 2)[2].startswith("Sbagliato")]
finds_whole = heard_whole(find_times, "Trovato!")
wrongs_whole = heard_whole(wrong_times, "Sbagliato, persi")
print("heard whole: the task before the first symbol in %d of %d hunts, %d of %d finds, %d of %d wrong presses"
      % (tasks_heard, len(hunt_starts), finds_whole, len(find_times), wrongs_whole, len(wrong_times)))
completed = sum(1 for l in open(game) if l.startswith("outcome ") and l.split()[2] == "COMPLETATO")
timed_out = sum(1 for l in open(game) if l.startswith("outcome ") and l.split()[2] == "INCOMPLETO")
told = sum(1 for s in said if s.startswith("Caccia al simbolo completata") or "tempo scaduto:" in s)
finds = sum(1 for l in open(game) if l.startswith("found "))
wrong = sum(1 for s in said if s.startswith("Sbagliato"))
presses = sum(1 for l in open(ear) if l.startswith("pressed"))
print("hunts: %d completed, %d out of time, %d outcomes said; presses %d: %d finds, %d wrong"
      % (completed, timed_out, told, presses, finds, wrong))
failures = []
if completed + timed_out != hunts:
    failures.append("%d hunts ended, %d started" % (completed + timed_out, hunts))
if not eccolo and wanted_ticks:
    failures.append("no 'Eccolo' was ever spoken")
min_share = float(os.environ.get("HUNT_HEARD_MIN_IN_TIME", "75"))
if delays and share < min_share:
    failures.append("the wanted symbol's word started within 0.5 s of its tick on %.0f %% of its showings, "
                    "fewer than %.0f %%" % (share, min_share))
min_whole = float(os.environ.get("HUNT_HEARD_MIN_WHOLE", "75"))
for what, whole, of in (("hunts' tasks", tasks_heard, len(hunt_starts)), ("finds", finds_whole, len(find_times)),
                        ("wrong presses", wrongs_whole, len(wrong_times))):
    if of and 100.0 * whole / of < min_whole:
        failures.append("%d of %d %s heard whole, fewer than %.0f %%" % (whole, of, what, min_whole))
for f in failures:
    print("FAIL " + f)
sys.exit(1 if failures else 0)
PY
status=$?
if [ "$status" -ne 0 ] || [ -n "${HUNT_HEARD_VERBOSE:-}" ]; then
  echo "---- spoken (start end how text):"; cut -c1-150 "$work/heard.txt" | tail -80
  echo "---- game:"; tail -60 "$work/game.log"
fi
exit "$status"

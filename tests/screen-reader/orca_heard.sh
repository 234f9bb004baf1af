#!/bin/bash
# What the Orca screen reader says while the real game is played from the
# keyboard: one spin that wins a pair and starts a symbol hunt (the driver
# shows the spin), its result in words with the five symbols and the money,
# the hunt's ticks, a find and a wrong press made on what Orca said, then a
# spin that takes the last of the money: the game over and the new game. Orca runs on a
# virtual X server of its own with a private D-Bus session and accessibility
# bus; its debug log records every utterance ("SPEECH OUTPUT"). No speech
# server is started: speech-dispatcher without a sound device stalls Orca,
# and the log records the words all the same. ORCA_HEARD_SPEECH=1 runs it
# with real speech on a null sink instead, and checks from the speech
# server's log that the game over's box was heard and nothing of the old
# game after the new one.
#
# Every step waits for what it needs, never for a guessed time: Orca's own
# word that its event loop runs, the About window said, the main window's
# focus said again once it is active; a loaded machine only makes the run
# slower. The result of the spin must be said: a game that stops announcing
# it fails here. Skips (77) where the tools are missing.
#
#   orca_heard.sh PLAY_DRIVER
set -u
driver="$1"
tests="$(cd "$(dirname "$0")/.." && pwd)"
for tool in Xvfb dbus-run-session dbus-send xdotool orca; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core"; exit 77; }

# A private D-Bus session and an X server of the run's own.
if [ -z "${ORCA_HEARD_INNER:-}" ]; then
  export ORCA_HEARD_INNER=1
  exec dbus-run-session -- "$tests/support/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$0" "$@"
fi
. "$tests/support/wait_for.sh"

work="$(mktemp -d)"
[ -z "${ORCA_HEARD_KEEP:-}" ] || echo "work: $work"
pids=()
# Orca may take its time to shut down, or not at all: what is still there
# after a moment is killed outright.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  [ -n "${ORCA_HEARD_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# The accessibility bus, up once it tells its address.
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
fi

# Orca's settings start afresh in a home of the test's own. Orca writes its
# debug log through a buffer of some kilobytes, so its last words would reach
# the file only once more follow: the log is opened line by line instead.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/python"
cat >"$work/python/sitecustomize.py" <<'EOF'
import builtins
import os

_open = builtins.open
_log = os.path.abspath(os.environ["ORCA_HEARD_LOG"])


def _line_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if isinstance(file, str) and "b" not in mode and os.path.abspath(file) == _log:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_by_line
EOF
log="$work/orca.debug"
# Orca refuses to start beside another Orca of the same user (the user's own
# screen reader, another run of this test): the one of this run counts only
# the Orcas given its log.
mkdir -p "$work/bin"
real_pgrep="$(command -v pgrep)"
cat >"$work/bin/pgrep" <<EOF
#!/bin/sh
for pid in \$("$real_pgrep" "\$@"); do
  tr '\\0' '\\n' </proc/\$pid/environ 2>/dev/null | grep -qxF "ORCA_HEARD_LOG=$log" && echo "\$pid"
done
exit 0
EOF
chmod +x "$work/bin/pgrep"
# With ORCA_HEARD_SPEECH=1 Orca speaks for real: speech-dispatcher and
# espeak-ng on a null sink, whose log tells what was really spoken and when.
if [ -n "${ORCA_HEARD_SPEECH:-}" ]; then
  . "$tests/support/null_sink.sh"
  . "$tests/support/speech_server.sh"
  if missing=$(speech_packages_missing); then echo "SKIP: $missing is not installed"; exit 77; fi
  display="$DISPLAY"
  start_null_sink "$work/sound" || exit 1
  pids+=("$pa_pid")  # ended after the speech server that plays on it
  export DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  start_speech_server "$work" || exit 1
  pids+=("$spd_pid")
else
  # No server there, and none started in its place: Orca gives up on speech
  # at once (starting one took it ten seconds on a busy machine, after which
  # Orca stops as hung).
  export SPEECHD_ADDRESS="unix_socket:$work/no-speech-server" SPEECHD_CMD=/bin/false
fi
ORCA_HEARD_LOG="$log" PYTHONPATH="$work/python" PATH="$work/bin:$PATH" \
  orca --debug-file "$log" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=($orca_pid)

# Orca's own words, in Italian or, without the locale, in English.
note="(notification|notifica)"
scroll_bar="(scroll bar|barra di scorrimento)"
# A find and a wrong press: said at once from the hunt surface, or as
# notifications.
find="^($note )?Trovato! "
wrong="^($note )?Sbagliato"
said() { grep -a "SPEECH OUTPUT:" "$log" 2>/dev/null | sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/'[ ]*{.*\$//"; }
times_said() { said | grep -Ec "$1"; }
failures=0
dump() { echo "---- Orca said:"; said | cut -c1-200; }
# The waits below run their checks quietly: a stopped Orca speaks up on fd 3.
exec 3>&1
orca_alive() { kill -0 "$orca_pid" 2>/dev/null || { echo "Orca stopped:" >&3; cat "$work/orca.log" >&3; exit 1; }; }
says() { orca_alive; said | grep -Eq "$1"; }
# expect SECONDS WHAT EXTENDED-REGEX: Orca says it, in the bound's time.
expect() {
  if wait_for "$1" "Orca to say $2" says "$3"; then
    echo "ok   Orca says $2"
  else
    echo "FAIL Orca never says $2 (/$3/)"
    failures=$((failures + 1))
    return 1
  fi
}
# Said once more than `before` times.
said_again() { orca_alive; [ "$(times_said "$1")" -gt "$2" ]; }

# Orca runs once its event loop does; then the game starts.
loop_runs() { orca_alive; grep -q "ORCA: Starting registry" "$log"; }
wait_for 90 "Orca's event loop" loop_runs || { cat "$work/orca.log"; exit 1; }
# From a copy in the run's folder: a game it keeps stays there.
cp "$driver" "$work/play_driver"
"$work/play_driver" hunt broke </dev/null >"$work/driver.log" 2>&1 &
pids+=($!)
expect 90 "that it is on" "^(Screen reader on|Lettore schermo attivo)" || { dump; exit 1; }
expect 90 "the About window" "^About (dialog|dialogo)" || { dump; cat "$work/driver.log"; exit 1; }

# "Continua" by Return. No window manager gives the main window the focus once
# the About window is gone: the test gives it, as a desktop would.
lever_before=$(times_said "^Leva $scroll_bar")
xdotool key Return
about_gone() { ! xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1; }
wait_for 60 "the About window to close" about_gone || exit 1
main=$(xdotool search --onlyvisible --name '^Borvantia$' | head -1)
xdotool windowfocus --sync "$main"
# Orca drops what was queued before it takes in a new active window: the lever
# is pulled once Orca has said where the focus now is.
if ! wait_for 90 "Orca to say the lever in the active window" said_again "^Leva $scroll_bar" "$lever_before"; then
  echo "FAIL Orca never says the focused lever once the main window is active"
  dump
  exit 1
fi

lever_before=$(times_said "^Leva $scroll_bar")
xdotool key Down
# A spin that starts a hunt says only the hunt, at once: its ticks must not wait.
expect 90 "the spin's hunt: what to find and the seconds" \
  "^($note )?Caccia al simbolo: trova [a-zA-Z ]+, [0-9]+ secondi"
# A find: Space once Orca has said that the wanted symbol is up. The driver
# shows it on two ticks in a row, then another symbol on two: the ear presses
# on the first of two, so that a press a busy machine delivers a tick late
# lands on the same symbol. A press that still lands on the other one is
# answered as such, and the ear tries again.
# The ticks' words: said at once as the hunt surface's new active descendant,
# or, where the game cannot, as notifications.
hunt_symbols='cassetta postale|orologio|lampadina|domino|aereo|mappamondo|atomo|stivaletto|cubo magico'
notifications() { said | grep -aE "^($note )?(Eccolo, )?($hunt_symbols)( label| etichetta)?\.?\$"; }
# first_of_two THIS OTHER BEFORE: the newest notification matches THIS, the
# one before it OTHER, and THIS has been said more than BEFORE times.
first_of_two() {
  orca_alive
  [ "$(times_said "$1")" -gt "$3" ] || return 1
  last_two=$(notifications | tail -n 2)
  printf '%s\n' "$last_two" | tail -n 1 | grep -Eq "$1" && printf '%s\n' "$last_two" | head -n 1 | grep -Eq "$2"
}
wanted_tick="^($note )?Eccolo, ($hunt_symbols)( label| etichetta)?\\.?\$"
other_tick="^($note )?($hunt_symbols)( label| etichetta)?\\.?\$"
press_on() {  # press_on THIS OTHER: Space right after Orca says THIS after OTHER
  local before
  before=$(times_said "$1")
  wait_for 60 "Orca to say /$1/ after /$2/" first_of_two "$1" "$2" "$before" || return 1
  xdotool key space
}
# What a press brought: a find, or a wrong press.
answered() { said_again "$find" "$finds_before" || said_again "$wrong" "$wrong_before"; }
found=0
for _ in 1 2 3 4; do
  finds_before=$(times_said "$find")
  wrong_before=$(times_said "$wrong")
  press_on "$wanted_tick" "$other_tick" || break
  wait_for 30 "the press to be answered" answered || break
  if said_again "$find" "$finds_before"; then found=1; break; fi
done
if [ "$found" -eq 1 ]; then
  echo "ok   Orca says a find: Trovato! with what to find, the seconds left and the finds"
else
  echo "FAIL Orca never says a find"; failures=$((failures + 1))
fi
# A wrong press, on a symbol Orca named that is not the one to find.
for _ in 1 2; do
  finds_before=$(times_said "$find")
  wrong_before=$(times_said "$wrong")
  press_on "$other_tick" "$wanted_tick" || break
  wait_for 30 "the press to be answered" answered || break
  said_again "$wrong" "$wrong_before" && break
done
expect 60 "a wrong press" "$wrong, persi [0-9]+\\\$, denaro [0-9]+\\\$"
# The hunt gives the focus back to the lever when it ends.
if wait_for 120 "the lever again" said_again "^Leva $scroll_bar" "$lever_before"; then
  echo "ok   Orca says the lever, which has the focus again"
else
  echo "FAIL Orca never says the lever once the hunt is over"
  failures=$((failures + 1))
fi
# The pull's own notification comes while Orca takes in the key that made
# it: on a busy machine Orca may let it go, the spin's result following a
# moment later says the same and more. Said more than once is chatter.
pulls=$(times_said "^$note Leva tirata, rulli in movimento")
if [ "$pulls" -le 1 ]; then echo "ok   the pull is said $pulls time(s), not once per notch"; else echo "FAIL the pull is said $pulls times"; failures=$((failures + 1)); fi
outcome="^$note Caccia al simbolo, tempo scaduto|^$note Caccia al simbolo completata"
expect 60 "the hunt's outcome" "$outcome"
# Counted on every line, the focus's own among them: the lever that takes the
# focus back must not read the outcome a second time.
hunt_results=$(times_said "Caccia al simbolo, tempo scaduto|Caccia al simbolo completata")
if [ "$hunt_results" -eq 1 ]; then echo "ok   the hunt's outcome is said once"; else echo "FAIL the hunt's outcome is said $hunt_results times"; failures=$((failures + 1)); fi

# With real speech a player listens to the end before the next key: the
# speech server has logged nothing for a second and a half (any key cuts
# Orca short).
speech_quiet() {
  [ -n "${ORCA_HEARD_SPEECH:-}" ] || return 0
  local size
  size=$(stat -c %s "$speech_log")
  sleep 1.5
  [ "$(stat -c %s "$speech_log")" = "$size" ]
}
heard() { python3 "$tests/support/speech_log.py" "$speech_log" | grep -q "$1"; }
wait_for 60 "the outcome to be heard out" speech_quiet || true

# The last of the money: the losing spin, the game over's box, then the new game.
xdotool key Down
expect 90 "the game over" 'HAI FINITO I TUOI SOLDI'
if [ -n "${ORCA_HEARD_SPEECH:-}" ]; then
  wait_for 60 "the box to be heard" heard 'HAI FINITO I TUOI SOLDI' || true
  wait_for 60 "the box to be heard out" speech_quiet || true
fi
# A box lets no key through in its first half second, so that a press meant
# for a word said before it does not close it: the player answers after it.
sleep 1
xdotool key Return
# The new game's line, after the lost game's place among the best ones when it has one.
new_game="^$note (Nuovo record: [^.]*\\. )?Nuova partita, denaro 100\\\$"
for _ in 1 2 3; do
  sleep 5
  said | grep -qE "$new_game" && break
  xdotool key Return  # the press came too soon for the box: once more
done
# Nothing talks over the box, and nothing of the old game is said after it:
# the new game, and no word of the spin that lost it after that.
expect 90 "that a new game began with 100\$" "$new_game"
if said | sed -nE "/$new_game/,\$p" | grep -q 'denaro 0\$'; then
  echo "FAIL the old game's last spin is said after the new game"; failures=$((failures + 1))
else
  echo "ok   nothing of the old game is said after the new game"
fi
empty=$(times_said "^$note\\.?\$")
if [ "$empty" -eq 0 ]; then echo "ok   no empty notification"; else echo "FAIL $empty empty notifications"; failures=$((failures + 1)); fi

# The window comes back after the box, as a desktop gives it back (no window
# manager does here): Orca reads its focus again, the lever, which must not
# say the new game a second time.
lever_before=$(times_said "^Leva $scroll_bar")
xdotool windowfocus --sync "$main"
wait_for 60 "Orca to say the lever in the window again" said_again "^Leva $scroll_bar" "$lever_before" ||
  echo "note: Orca did not read the lever again"
# Nothing said twice: the new game once, not again with the lever that takes
# the focus back after the box.
new_games=$(times_said "Nuova partita, denaro 100\\\$")
if [ "$new_games" -eq 1 ]; then
  echo "ok   the new game is said once"
else
  echo "FAIL the new game is said $new_games times"; failures=$((failures + 1))
fi
# With real speech: what was really heard. The box's words were spoken, and
# after the new game's first words nothing of the old game was.
if [ -n "${ORCA_HEARD_SPEECH:-}" ]; then
  sleep 2  # the last words leave the speech server's log buffer
  python3 "$tests/support/speech_log.py" "$speech_log" >"$work/heard.txt"
  if grep -q 'HAI FINITO I TUOI SOLDI' "$work/heard.txt"; then
    echo "ok   the game over's box is heard"
  else
    echo "FAIL the game over's box is never heard"; failures=$((failures + 1))
  fi
  old_words=$(sed -n '/Nuova partita, denaro 100\$/,$p' "$work/heard.txt" |
    grep -E 'denaro 0\$|HAI FINITO|Trovato|Eccolo|Sbagliato|Caccia al simbolo' || true)
  if [ -z "$old_words" ]; then
    echo "ok   nothing of the old game is heard after the new game"
  else
    echo "FAIL heard after the new game: $old_words"; failures=$((failures + 1))
  fi
  # Heard, not meant: the hunt's task said to its end before its first
  # symbol, the find and the wrong press said to their end.
  for words in "Caccia al simbolo: trova" "Trovato! " "Sbagliato, persi"; do
    if grep -Eq "^[0-9.]+ [0-9.]+ whole ($note )?$words" "$work/heard.txt"; then
      echo "ok   heard whole: $words"
    else
      echo "FAIL never heard whole: $words"; failures=$((failures + 1))
    fi
  done
  echo "---- heard (start end how text):"; cut -c1-160 "$work/heard.txt" | tail -40
fi
[ "$failures" -eq 0 ] || { dump; exit 1; }
echo "---- Orca said:"; said | cut -c1-160
exit 0

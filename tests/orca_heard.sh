#!/bin/bash
# What the Orca screen reader says while the real game is played from the
# keyboard: one spin that wins a pair and starts a symbol hunt (the driver
# shows the spin), its result in words, and the hunt's ticks. Orca runs on a
# virtual X server with the accessibility bus; its debug log records every
# utterance ("SPEECH OUTPUT"). No speech server is started: speech-dispatcher
# without a sound device stalls Orca, and the log records the words all the
# same. The steps wait for Orca's words rather than for a fixed time, so a
# loaded machine only makes it slower. Skips (77) where the tools are missing.
#
#   orca_heard.sh PLAY_DRIVER
set -u
driver="$1"
for tool in Xvfb xdpyinfo dbus-run-session dbus-send xdotool orca; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core"; exit 77; }

if [ -z "${ORCA_HEARD_INNER:-}" ]; then
  export ORCA_HEARD_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
[ -z "${ORCA_HEARD_KEEP:-}" ] || echo "work: $work"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null
  [ -n "${ORCA_HEARD_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# A display of its own.
for _ in $(seq 20); do
  n=$((90 + RANDOM % 400))
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# Orca's settings start afresh in a home of the test's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
SPEECHD_ADDRESS=unix_socket:/nonexistent/speechd.sock orca --debug-file "$work/orca.debug" >"$work/orca.log" 2>&1 &
pids+=($!)
sleep 3

said() { grep -a "SPEECH OUTPUT:" "$work/orca.debug" 2>/dev/null | sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/'[ ]*{.*\$//" ; }
failures=0
# wait_for SECONDS WHAT EXTENDED-REGEX
wait_for() {
  local end=$((SECONDS + $1))
  while [ $SECONDS -lt $end ]; do
    if said | grep -Eq "$3"; then echo "ok   Orca says $2"; return 0; fi
    sleep 0.3
  done
  echo "FAIL Orca never says $2 (/$3/)"
  failures=$((failures + 1))
  return 1
}
dump() { echo "---- Orca said:"; said | cut -c1-200; }

# Orca finishes starting once an application talks on the bus.
"$driver" hunt </dev/null >"$work/driver.log" 2>&1 &
pids+=($!)
wait_for 90 "that it is on" "^Screen reader on" || { dump; exit 1; }
wait_for 90 "the About window" "^About dialog" || { dump; cat "$work/driver.log"; exit 1; }
xdotool key Return
sleep 1
# No window manager gives the main window the focus once the About window is gone.
xdotool search --onlyvisible --name '^Borvantia$' 2>/dev/null | head -1 | xargs -r xdotool windowfocus 2>/dev/null
# Orca drops what was queued before it takes in a new active window, so the
# lever is pulled once Orca has said where the focus is. It writes its log in
# blocks, though: the lever's name may show there only once more follows, so
# it is waited for a while and looked for again below.
sleep 3
end=$((SECONDS + 30))
while [ $SECONDS -lt $end ] && ! said | grep -q "^Leva scroll bar"; do sleep 0.3; done
sleep 1
xdotool key Down
wait_for 90 "the spin's result" \
  '^notification coppia di [a-zA-Z ]+, vinti [0-9]+\$, HOLD disponibili, caccia al simbolo: trova [a-zA-Z ]+, denaro [0-9]+\$'
wait_for 90 "a hunt tick: what shows, what to find, the time left, the finds" \
  '^notification Compare [a-zA-Z ]+, trova [a-zA-Z ]+, tempo [0-9]+, trovati [0-9]+'
wait_for 30 "the lever, which has the focus" "^Leva scroll bar"
# The pull's own notification comes while Orca takes in the key that made
# it: on a busy machine Orca may let it go, the spin's result following a
# moment later says the same and more. Said more than once is chatter.
pulls=$(said | grep -c "^notification Leva tirata, rulli in movimento")
if [ "$pulls" -le 1 ]; then echo "ok   the pull is said $pulls time(s), not once per notch"; else echo "FAIL the pull is said $pulls times"; failures=$((failures + 1)); fi
[ "$failures" -eq 0 ] || { dump; exit 1; }
echo "---- Orca said:"; said | cut -c1-160
exit 0

#!/bin/sh
# The real program's answers to its options, with no display at all: --help
# and --version on standard output with status 0, an unknown option on
# standard error with status 2, the game itself without a display to open its
# window on (or with one that does not answer) one Italian explanation on
# standard error with status 1, never the toolkit's abort. A word echoed on
# the terminal arrives without its control characters.
set -u
exe="$1"
version="$2"  # as the build gives it
out="$(mktemp)"; err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
failed=0
esc="$(printf '\033')"
no_window="la finestra del gioco non può aprirsi.
Per giocare serve uno schermo grafico: impostate la variabile DISPLAY (X11) o WAYLAND_DISPLAY (Wayland).
Senza finestra, la tabella delle probabilità: borvantia --odds"

# check expected-status stream-with-text text-wanted args...
# Runs the game with no display and no chosen platform; variables named in
# $with (NAME=value words) are set for it.
check() {
  want_status="$1"; stream="$2"; wanted="$3"; shift 3
  # shellcheck disable=SC2086  # $with is a list of words
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM ${with:-} \
    "$exe" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$stream" = stdout ]; then text="$out"; quiet="$err"; else text="$err"; quiet="$out"; fi
  shown="$(printf '%s' "${with:-}borvantia $*" | tr '\000-\037\177' '?')"
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$wanted" "$text" || [ -s "$quiet" ] \
     || grep -q "$esc" "$out" "$err"; then
    echo "FAIL: $shown: status $status (want $want_status, saying \"$wanted\")"
    echo "  stdout:"; sed 's/^/    /' "$out"
    echo "  stderr:"; sed 's/^/    /' "$err"
    failed=1
  else
    echo "ok: $shown -> $status"
  fi
}
# The whole of standard error, as typed here.
check_said() {  # expected-stderr args...
  wanted="$1"; shift
  check 1 stderr "$wanted" "$@"
  [ "$(cat "$err")" = "$wanted" ] || { echo "FAIL: standard error is not just that:"; cat "$err"; failed=1; }
}

with=""
check 0 stdout "--version" --help
check 0 stdout "--help" -h
check 0 stdout "Borvantia $version" --version
check 2 stderr "opzione sconosciuta: --bogus" --bogus
check 2 stderr "argomento inatteso: extra" extra
check 2 stderr "opzione sconosciuta: -help" -help
check 0 stdout "Borvantia $version" -session 1a2b3c4d5e --version
check 2 stderr "manca il valore dell'opzione -session" -session
check 2 stderr "opzione sconosciuta: -qmljsdebugger" -qmljsdebugger
check 0 stdout "--simulate N" --help
check 0 stdout '"reel_results": 1419857' --odds --json --replay-spins 2000
check 0 stdout "PUNTATA 25\$, BONUS X 3" --odds --stake 25 --level 3 --replay-spins 2000
check 2 stderr "non «0»" --odds --stake 0
# The record of every game, read without a window, and never written: with
# no record yet, an empty one.
data="$(mktemp -d)"
with="XDG_DATA_HOME=$data "
check 0 stdout "Registro delle partite di Borvantia" --record
check 0 stdout '"games": 0' --record --json
check 0 stdout '"begun": null' --record --json
with=""
check 2 stderr "l'opzione --json vale solo con --record" --json
if [ -n "$(ls -A "$data")" ]; then echo "FAIL: --record wrote into the data folder"; failed=1; fi
rm -rf "$data"
# Escape sequences typed as an option or a value reach the terminal as "?".
check 2 stderr "opzione sconosciuta: --?[31mrosso?]0;titolo?" "$(printf -- '--\033[31mrosso\033]0;titolo\007')"
check 2 stderr "non «?[2J»" --odds --stake "$(printf '\033[2J')"

# No display: the game explains in Italian, with status 1, and never aborts.
check_said "borvantia: nessuno schermo a cui collegarsi: $no_window"
# An option's value is the next word: this is a title, not the odds sheet.
check_said "borvantia: nessuno schermo a cui collegarsi: $no_window" -title --odds
with="QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-9 "
check_said "borvantia: nessuno schermo a cui collegarsi per il sistema grafico «xcb»: $no_window"
# A display that does not answer, a platform that does not exist.
with=""
check_said "borvantia: lo schermo X11 «junk» non risponde: $no_window" -display junk
with="DISPLAY=:junk "
check_said "borvantia: lo schermo X11 «:junk» non risponde: $no_window"
with=""
check_said "borvantia: il sistema grafico «nosuch» non si avvia: $no_window" -platform nosuch
exit "$failed"

#!/bin/sh
# The real program's answers to its options, with no display at all: --help
# and --version on standard output with status 0, an unknown option on
# standard error with status 2. Opening a window here would abort the program.
set -u
exe="$1"
version="$2"  # as the build gives it
out="$(mktemp)"; err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
failed=0

check() {  # expected-status stream-with-text text-wanted args...
  want_status="$1"; stream="$2"; wanted="$3"; shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$stream" = stdout ]; then text="$out"; quiet="$err"; else text="$err"; quiet="$out"; fi
  if [ "$status" -ne "$want_status" ] || ! grep -qF -- "$wanted" "$text" || [ -s "$quiet" ]; then
    echo "FAIL: borvantia $*: status $status (want $want_status)"
    echo "  stdout:"; sed 's/^/    /' "$out"
    echo "  stderr:"; sed 's/^/    /' "$err"
    failed=1
  else
    echo "ok: borvantia $* -> $status"
  fi
}

check 0 stdout "--version" --help
check 0 stdout "--help" -h
check 0 stdout "Borvantia $version" --version
check 2 stderr "opzione sconosciuta: --bogus" --bogus
check 2 stderr "argomento inatteso: extra" extra
check 2 stderr "opzione sconosciuta: -help" -help
check 0 stdout "Borvantia $version" -session 1a2b3c4d5e --version
check 2 stderr "manca il valore dell'opzione -session" -session
check 0 stdout "--simulate N" --help
check 0 stdout '"reel_results": 1419857' --odds --json --replay-spins 2000
check 0 stdout "PUNTATA 25\$, BONUS X 3" --odds --stake 25 --level 3 --replay-spins 2000
check 2 stderr "non «0»" --odds --stake 0
exit "$failed"

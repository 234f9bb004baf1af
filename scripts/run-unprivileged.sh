#!/bin/sh
# Runs test executables once more as an ordinary user. CI runs as root, and
# root may write where a player may not: the slot tests' read-only folders and
# files are only refused, and their refusal only tested, under another user.
# Usage: scripts/run-unprivileged.sh BUILD_DIR TEST...
set -eu
build="$1"; shift
if [ "$(id -u)" -ne 0 ]; then
  echo "already an ordinary user: the suites ran as such"; exit 0
fi
user=nobody
group="$(id -gn "$user")"
# A folder the user can read, wherever the build folder lies.
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for t in "$@"; do cp "$build/tests/$t" "$dir/"; done
chmod -R a+rX "$dir"
failed=0
for t in "$@"; do
  if (cd "$dir" && setpriv --reuid="$user" --regid="$group" --clear-groups --reset-env -- \
        env HOME="$dir" TMPDIR=/tmp QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
            PULSE_SERVER="unix:$dir/no-sound-server" "./$t" >"$dir/$t.log" 2>&1); then
    echo "ok: $t as $user"
  else
    echo "FAIL: $t as $user"; cat "$dir/$t.log"; failed=1
  fi
done
exit "$failed"

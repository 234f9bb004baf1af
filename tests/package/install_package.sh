#!/bin/sh
# The Debian package end to end: scripts/package.sh builds it, the outside
# judges read it (lintian, appstreamcli, desktop-file-validate, man, and reuse
# on the sources), dpkg installs it, the installed game answers --version, shows
# its desktop id to a headless Wayland compositor, starts under a virtual X
# server and saves slot 0 from the save panel, and the file lands in the
# per-user data folder. Needs root (it installs a package): skipped
# otherwise.
set -eu
source_dir="$(realpath "$(dirname "$0")/../..")"
. "$source_dir/tests/support/wait_for.sh"
[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }

work="$(mktemp -d)"
installed=""
trap '[ -z "$installed" ] || dpkg -r borvantia >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# Says nothing at all, or fails with what it said.
silent() {
  "$@" >"$work/said" 2>&1 || { cat "$work/said"; echo "FAIL: $*"; exit 1; }
  [ ! -s "$work/said" ] || { cat "$work/said"; echo "FAIL: $* has remarks"; exit 1; }
}

(cd "$source_dir" && reuse lint >"$work/reuse" 2>&1) || { cat "$work/reuse"; echo "FAIL: reuse lint"; exit 1; }

"$source_dir/scripts/package.sh" "$work/dist" >/dev/null
deb="$(ls "$work"/dist/borvantia_*_*.deb)"
echo "built $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

# lintian shows its tags of every level; errors and warnings fail. (It also
# grumbles that it runs as root: that line is no tag.)
lintian --info --pedantic --display-experimental --fail-on error,warning \
  "$work"/dist/borvantia_*.changes >"$work/lintian" 2>&1 ||
  { cat "$work/lintian"; echo "FAIL: lintian"; exit 1; }
grep -v "running with root privileges" "$work/lintian" || true

mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
silent desktop-file-validate "$work/tree/usr/share/applications/org.example.borvantia.desktop"
appstreamcli validate-tree --pedantic --no-net "$work/tree" >"$work/as" 2>&1 || { cat "$work/as"; exit 1; }
[ "$(cat "$work/as")" = "✔ Validation was successful." ] || { cat "$work/as"; echo "FAIL: appstream remarks"; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/tree/usr/share/man/man6/borvantia.6.gz" \
  >"$work/man" 2>"$work/man.err"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; echo "FAIL: man page warnings"; exit 1; }

# The installed game is the machine's, not this run's: another run of the
# tests on the same machine (another checkout, another build) waits here until
# this one has removed it again, rather than removing it from under it.
lock_dir=/run/lock
[ -d "$lock_dir" ] && [ -w "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/borvantia-install-package.lock"
flock -w $((1200 * ${BORVANTIA_TIME_FACTOR:-1})) 9 ||
  { echo "FAIL: another run kept the installed package for 20 minutes"; exit 1; }
dpkg -i "$deb" >/dev/null
installed=yes
for f in /usr/games/borvantia /usr/share/applications/org.example.borvantia.desktop \
         /usr/share/metainfo/org.example.borvantia.metainfo.xml /usr/share/man/man6/borvantia.6.gz \
         /usr/share/icons/hicolor/scalable/apps/org.example.borvantia.svg \
         /usr/share/icons/hicolor/16x16/apps/org.example.borvantia.png \
         /usr/share/icons/hicolor/256x256/apps/org.example.borvantia.png; do
  [ -f "$f" ] || { echo "missing $f"; exit 1; }
done
grep -qx "Exec=/usr/games/borvantia" /usr/share/applications/org.example.borvantia.desktop ||
  { echo "the desktop entry does not start /usr/games/borvantia"; exit 1; }
# One version everywhere: the package, the program and the AppStream release.
version="$(dpkg-deb -f "$deb" Version)"
env -u DISPLAY -u WAYLAND_DISPLAY /usr/games/borvantia --version | grep -qx "Borvantia $version" ||
  { echo "the installed game does not answer --version with $version"; exit 1; }
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.example.borvantia.metainfo.xml ||
  { echo "no AppStream release $version"; exit 1; }

# Wayland shells match the window to its desktop entry by its app_id.
mkdir -m 700 "$work/xdg" "$work/home"
socket="wayland-${work##*.}"  # in a runtime folder of this run's own
XDG_RUNTIME_DIR="$work/xdg" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for 60 "Weston" test -S "$work/xdg/$socket" || { cat "$work/weston.log"; exit 1; }
HOME="$work/home" XDG_RUNTIME_DIR="$work/xdg" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WAYLAND_DEBUG=1 /usr/games/borvantia 2>"$work/wayland.log" &
game_pid=$!
wait_for 60 "the window's app_id" grep -q "set_app_id" "$work/wayland.log" || true
kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true
kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true
grep -q 'set_app_id("org.example.borvantia")' "$work/wayland.log" ||
  { grep -m 3 "set_app_id\|error" "$work/wayland.log"; cat "$work/weston.log"; echo "FAIL: Wayland app_id"; exit 1; }

# The odds sheet: its page among the documents, and the installed game prints it with no display.
[ -f /usr/share/doc/borvantia/odds.md.gz ] || [ -f /usr/share/doc/borvantia/odds.md ] ||
  { echo "missing /usr/share/doc/borvantia/odds.md"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY /usr/games/borvantia --odds --json | grep -q '"reel_results": 1419857' ||
  { echo "the installed game does not print its odds sheet"; exit 1; }

# X11 shells match the window to its desktop entry by the window's class.
wm_class="$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.example.borvantia.desktop)"
HOME="$work/home" XDG_DATA_HOME="" WM_CLASS_WANTED="$wm_class" \
  "$source_dir/tests/support/xvfb_run.sh" sh -c '
  set -eu
  . "$0/tests/support/wait_for.sh"
  /usr/games/borvantia & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  visible() { xdotool search --onlyvisible --name "$1" >/dev/null; }
  wait_for 60 "the About window" visible "^About\$"
  about=$(xdotool search --onlyvisible --name "^About\$" | head -n 1)
  # A focus that never comes must end the run, not hold it.
  timeout 30 xdotool windowfocus --sync "$about" key Return   # "Continua" closes the About window
  gone() { ! visible "^About\$"; }
  wait_for 30 "the About window to close" gone
  win=$(xdotool search --name "^Borvantia$" | head -n 1)
  xprop -id "$win" WM_CLASS | grep -q "\"$WM_CLASS_WANTED\"$" ||
    { echo "window class $(xprop -id "$win" WM_CLASS), desktop entry: $WM_CLASS_WANTED"; exit 1; }
  windows() { xdotool search --onlyvisible --classname "^borvantia\$" | wc -l; }
  before=$(windows)
  timeout 30 xdotool windowfocus --sync "$win" key alt+f
  menu_open() { [ "$(windows)" -gt "$before" ]; }
  wait_for 30 "the File menu" menu_open
  xdotool key Down Down Return             # "Salva Partita"
  menu_closed() { [ "$(windows)" -le "$before" ]; }
  wait_for 30 "the File menu to close" menu_closed
  # The game reads its keys in order: the panel is open, its first name box
  # in focus, before the typing below arrives.
  xdotool type --delay 50 Prova            # the name of the slot in focus, slot 1
  xdotool key Return                       # Return saves the slot in focus
  wait_for 30 "the saved game" test -s "$HOME/.local/share/Borvantia/Player0"
' "$source_dir"
saved="$work/home/.local/share/Borvantia/Player0"
[ -f "$saved" ] || { echo "no player file in the per-user data folder"; ls -laR "$work/home"; exit 1; }
size=$(stat -c %s "$saved")
[ "$size" -eq 741 ] || { echo "player file is $size bytes"; exit 1; }
[ ! -e /usr/games/Player0 ] || { echo "a player file was written beside the installed program"; exit 1; }
echo "installed game saved slot 0 in $saved"

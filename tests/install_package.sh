#!/bin/sh
# Builds the Debian package, installs it, starts the installed game under a
# virtual X server, saves slot 0 from the save panel and looks for the file in
# the per-user data folder. Needs root (it installs a package): skipped otherwise.
set -eu
build="$(realpath "$1")"
source_dir="$(realpath "$(dirname "$0")/..")"
[ "$(id -u)" -eq 0 ] || { echo "not root: skipped"; exit 77; }

desktop-file-validate "$source_dir/packaging/borvantia.desktop"
appstreamcli validate --no-net --pedantic "$source_dir/packaging/org.example.Borvantia.metainfo.xml"

work="$(mktemp -d)"
trap 'dpkg -r borvantia >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb="$(ls "$work"/pkg/borvantia_*.deb)"
dpkg-deb -f "$deb" Depends
dpkg -i "$deb" >/dev/null
for f in /usr/bin/borvantia /usr/share/applications/borvantia.desktop \
         /usr/share/metainfo/org.example.Borvantia.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/borvantia.svg \
         /usr/share/icons/hicolor/16x16/apps/borvantia.png /usr/share/icons/hicolor/256x256/apps/borvantia.png; do
  [ -f "$f" ] || { echo "missing $f"; exit 1; }
done

mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="" xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  set -eu
  /usr/bin/borvantia & pid=$!
  for i in $(seq 1 100); do
    xdotool search --name "^Borvantia$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 1.5
  xdotool key Return                       # "Continua" closes the About window
  sleep 0.5
  win=$(xdotool search --name "^Borvantia$" | head -n 1)
  xdotool windowfocus --sync "$win" key alt+f
  sleep 0.3
  xdotool key Down; sleep 0.2; xdotool key Down; sleep 0.2; xdotool key Return   # "Salva Partita"
  sleep 0.7
  for i in $(seq 1 10); do xdotool key Tab; sleep 0.05; done                   # to "Salva"
  xdotool key space
  sleep 0.7
  kill "$pid"
'
saved="$work/home/.local/share/Borvantia/Player0"
[ -f "$saved" ] || { echo "no player file in the per-user data folder"; ls -laR "$work/home"; exit 1; }
size=$(stat -c %s "$saved")
[ "$size" -eq 741 ] || { echo "player file is $size bytes"; exit 1; }
[ ! -e /usr/bin/Player0 ] || { echo "a player file was written beside the installed program"; exit 1; }
echo "installed game saved slot 0 in $saved"

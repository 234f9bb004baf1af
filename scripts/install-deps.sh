#!/bin/sh
# Installs on Debian 12, when missing, what Borvantia needs:
#   scripts/install-deps.sh play   to build the game and play it
#   scripts/install-deps.sh test   that, and every tool the tests use (the
#                                  default)
set -eu
# Building: the compiler, Qt and libcanberra. Playing: the fonts, Qt's Italian
# buttons and Wayland platform, the sound theme's bell and its way to the
# sound server.
play="cmake g++ make pkgconf qt6-base-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev libqt6charts6
      libgl-dev libcanberra-dev
      fonts-comic-neue fonts-dejavu-core qt6-translations-l10n qt6-wayland sound-theme-freedesktop libcanberra-pulse"
# Testing: virtual X server and Wayland compositor, sound server, screen
# reader with a speech server and a synthesiser, the fuzzer's compiler, the
# packaging tools and their judges. The screen reader speaks as an Italian
# player hears it: espeak-ng's Italian voice (in espeak-ng-data) and the
# it_IT.UTF-8 locale, in which the screen reader says its own words in Italian.
test="xvfb xauth x11-utils xdotool imagemagick
      clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev bc
      pulseaudio pulseaudio-utils sox
      weston python3
      debhelper lintian reuse man-db
      qt6-base-private-dev dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca
      speech-dispatcher speech-dispatcher-espeak-ng espeak-ng espeak-ng-data locales"
case "${1:-test}" in
  play) packages="$play" ;;
  test) packages="$play $test" ;;
  *) echo "usage: scripts/install-deps.sh [play|test]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ]; then
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
fi
# The Italian locale, made once where the system lacks it.
if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
  $sudo localedef -i it_IT -c -f UTF-8 -A /usr/share/locale/locale.alias it_IT.UTF-8
fi

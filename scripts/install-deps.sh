#!/bin/sh
# Installs what Borvantia needs to build, run and test on Debian 12, when missing.
set -eu
packages="cmake g++ make qt6-base-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev libqt6charts6 qt6-translations-l10n libgl-dev
          fonts-comic-neue fonts-dejavu-core
          xvfb xauth x11-utils xdotool imagemagick
          clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev bc
          libcanberra-dev libcanberra-pulse sound-theme-freedesktop pulseaudio pulseaudio-utils sox
          weston qt6-wayland python3
          debhelper pkgconf lintian reuse man-db
          qt6-base-private-dev dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing

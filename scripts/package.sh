#!/bin/sh
# Builds the Debian package of the game into dist/ (or the folder given as the
# only argument): borvantia_<version>_<arch>.deb and its debug symbols. The build runs with debhelper on a copy of the
# committed and working files, so the source folder gets no build litter.
# Needs: dpkg-dev, debhelper, fakeroot and the build dependencies of
# debian/control (scripts/install-deps.sh test installs them all).
set -eu
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
dist="${1:-$source_dir/dist}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/borvantia"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  # Every file git knows or would take, as it stands in the working tree.
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
    tar -xf - -C "$work/borvantia"
else
  tar -C "$source_dir" --exclude='./build*' --exclude=./dist -cf - . | tar -xf - -C "$work/borvantia"
fi
[ -f "$work/borvantia/debian/rules" ] || { echo "package.sh: cannot copy the sources" >&2; exit 1; }

(cd "$work/borvantia" && dpkg-buildpackage -b -us -uc -j"${JOBS:-$(nproc)}" >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log" >&2
  echo "package.sh: the package build failed" >&2
  exit 1
}
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"
for f in "$work"/*.deb "$work"/*.ddeb "$work"/*.buildinfo "$work"/*.changes; do
  [ -e "$f" ] && cp "$f" "$dist/"
done
ls "$dist"/borvantia_*.deb

#!/bin/sh
# docs/odds.md must be the page that the game's own figures give today:
# regenerate it and compare. Skipped (77) where python3 is missing.
set -eu
game="$1"
here="$(cd "$(dirname "$0")/../.." && pwd)"
command -v python3 > /dev/null || { echo "python3 missing: skipped"; exit 77; }
fresh="$(mktemp)"
trap 'rm -f "$fresh"' EXIT
"$here/scripts/odds-doc.sh" "$game" "$fresh"
if ! diff -u "$here/docs/odds.md" "$fresh"; then
  echo "docs/odds.md is out of date: run scripts/odds-doc.sh"
  exit 1
fi

#!/bin/sh
# Regenerates docs/odds.md, the odds sheet as a page for players, from the
# game's own `--odds --json`. Usage: scripts/odds-doc.sh [BORVANTIA [OUTPUT]]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/borvantia}"
output="${2:-$here/../docs/odds.md}"
json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$game" --odds --json --hold 5,5,8,8,1 > "$json"
python3 "$here/odds_doc.py" < "$json" > "$output.tmp"
mv "$output.tmp" "$output"

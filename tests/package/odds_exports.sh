#!/bin/sh
# The door between the game and the odds window's module is narrow: the game
# exports none of its own functions, the module needs none of them and
# exports only its maker.
# Usage: odds_exports.sh GAME MODULE
set -eu
game="$1"
module="$2"
command -v nm >/dev/null 2>&1 || { echo "SKIP: nm is not installed"; exit 77; }
fail=0
own=$(nm -DC --defined-only "$game" | grep -c 'borvantia' || true)
if [ "$own" -ne 0 ]; then
  echo "FAIL: the game exports $own of its own symbols:"; nm -DC --defined-only "$game" | grep borvantia | head
  fail=1
fi
needs=$(nm -DC --undefined-only "$module" | grep -c 'borvantia' || true)
if [ "$needs" -ne 0 ]; then
  echo "FAIL: the module needs $needs symbols of the game:"; nm -DC --undefined-only "$module" | grep borvantia | head
  fail=1
fi
exported=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBRVWiu]$/ && $3 ~ /borvantia/ { print $3 }')
if [ "$exported" != "borvantia_make_odds_window" ]; then
  echo "FAIL: the module exports: $exported"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "the game exports none of its own symbols; the module exports only its maker"
exit "$fail"

#!/bin/sh
# Runs a Qt Test suite under a virtual X server of its own, a screen large
# enough for the odds window. Skips (77) where Xvfb is missing.
# Usage: xvfb_suite.sh TEST [ARGUMENT...]
set -eu
tests="$(cd "$(dirname "$0")/.." && pwd)"
exec "$tests/support/xvfb_run.sh" -s "-screen 0 1280x1024x24" "$@"

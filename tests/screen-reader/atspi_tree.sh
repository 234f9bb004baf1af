#!/bin/sh
# The game's accessibility tree read through AT-SPI, as a screen reader reads
# it: a virtual X server of its own, a private D-Bus session that starts the
# accessibility bus, and atspi_tree.py. Skips (77) only where those tools are
# missing.
set -eu
exe="$1"
tests="$(cd "$(dirname "$0")/.." && pwd)"
for tool in Xvfb dbus-run-session xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi"; exit 77; }
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || { echo "missing at-spi2-core"; exit 77; }
exec "$tests/support/xvfb_run.sh" dbus-run-session -- /usr/bin/python3 "$tests/screen-reader/atspi_tree.py" "$exe"

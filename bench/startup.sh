#!/bin/sh
# Start-up against the yardstick: the game and an empty Qt main window of the
# same size with a menu bar (bench/empty_window.cpp), alternated under one
# virtual X server. For each run it reads, once the window is on screen and one
# second has passed for it to settle:
#   cpu  processor time (user + system, every thread) spent so far, in ms
#   rss  resident memory, in KiB
# and prints the medians and the two ratios game / empty window.
# Usage: bench/startup.sh [runs] [build folder]
#   The build folder needs -DBORVANTIA_BENCH=ON; by default build-bench is
#   configured and built in Release first.
set -eu
cd "$(dirname "$0")/.."
runs="${1:-9}"
build="${2:-}"
if [ -z "$build" ]; then
  build=build-bench
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBORVANTIA_BENCH=ON -DBORVANTIA_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target borvantia empty_window >/dev/null
fi
out="$(mktemp)"
home="$(mktemp -d)"
trap 'rm -rf "$out" "$out".*.log "$home"' EXIT
# A private home: the game's saves and settings stay out of the player's.
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
tests/support/xvfb_run.sh -s "-screen 0 1024x768x24 -noreset" sh -c '
  runs="$1"; out="$2"; build="$3"
  cpu_ms() { cat /proc/$1/task/*/schedstat | awk "{t += \$1} END {print t / 1000000}"; }
  measure() {  # name, window title, command
    name="$1"; title="$2"; shift 2
    "$@" >"$out.$name.log" 2>&1 & pid=$!
    tries=0
    while ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
      tries=$((tries + 1))
      [ "$tries" -lt 3000 ] || { echo "$name: no window after 30 s" >&2; cat "$out.$name.log" >&2; kill $pid; return 1; }
      sleep 0.01
    done
    sleep 1
    echo "$name $(cpu_ms $pid) $(awk "/VmRSS/ {print \$2}" /proc/$pid/status)" >> "$out"
    kill $pid; wait $pid 2>/dev/null || true
  }
  for i in $(seq 1 "$runs"); do
    measure game Borvantia "$build/borvantia"
    measure empty Vuota "$build/bench/empty_window"
  done
' sh "$runs" "$out" "$build"
python3 - "$out" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
med = {who: [statistics.median(float(r[i]) for r in rows if r[0] == who) for i in (1, 2)]
       for who in ("game", "empty")}
print(f"{'start-up':24}{'game':>10}{'empty':>10}{'ratio':>8}   (medians of {len(rows) // 2} runs)")
for i, label in enumerate(("processor time ms", "resident memory KiB")):
    g, e = med["game"][i], med["empty"][i]
    print(f"{label:24}{g:>10.0f}{e:>10.0f}{g / e:>8.2f}")
PY

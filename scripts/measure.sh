#!/bin/sh
# Measures the game against an empty Qt main window of the same size with a menu
# bar, in one run under one virtual X server, alternating the two:
#   shown   wall time from start until the window is mapped
#   cpu2s   CPU time (user + system) until two seconds after it is shown
#   rss     resident memory at that point
#   idle    CPU over ten idle seconds, in % of one core
# and prints the medians and the ratios game / empty window; then the CPU while
# a ticker message runs, and the benchmarks of the hot paths.
# Usage: scripts/measure.sh [runs]   (builds build-bench in Release first)
set -eu
cd "$(dirname "$0")/.."
runs="${1:-5}"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBORVANTIA_BENCH=ON -DBORVANTIA_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
out="$(mktemp)"
tests/support/xvfb_run.sh -s "-screen 0 1024x768x24 -noreset" sh -c '
  runs="$1"; out="$2"
  # CPU time of every thread of the process, in nanoseconds.
  cpu_ns() { cat /proc/$1/task/*/schedstat | awk "{s += \$1} END {print s}"; }
  measure() {  # name, window title, command
    name="$1"; title="$2"; shift 2
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 & pid=$!
    while ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.005; done
    shown=$(date +%s%N)
    sleep 2
    cpu2=$(cpu_ns $pid)
    rss=$(awk "/VmRSS/ {print \$2}" /proc/$pid/status)
    # The game opens its About window at start-up: close it before idling.
    [ "$name" = game ] && { xdotool key Return; sleep 1; }
    c0=$(cpu_ns $pid); sleep 10; c1=$(cpu_ns $pid)
    kill $pid; wait $pid 2>/dev/null || true
    echo "$name $(( (shown - start) / 1000000 )) $(echo "scale=1; $cpu2 / 1000000" | bc) $rss $(echo "scale=4; ($c1 - $c0) / 100000000 / 1" | bc)" >> "$out"
  }
  for i in $(seq 1 "$runs"); do
    measure game Borvantia build-bench/borvantia
    measure empty Vuota build-bench/bench/empty_window
  done
  build-bench/bench/bench_ticker 2>/dev/null | tee "$out.ticker" >/dev/null
' sh "$runs" "$out"
python3 - "$out" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
cols = ["shown ms", "cpu to 2 s after shown ms", "rss KiB", "idle cpu %"]
med = {}
for who in ("game", "empty"):
    data = [list(map(float, r[1:])) for r in rows if r[0] == who]
    med[who] = [statistics.median(c) for c in zip(*data)]
print(f"{'':28}{'game':>10}{'empty':>10}{'ratio':>8}   (medians of {len(rows)//2} runs)")
for i, c in enumerate(cols):
    g, e = med["game"][i], med["empty"][i]
    ratio = f"{g / e:.2f}" if e else "-"
    print(f"{c:28}{g:>10.2f}{e:>10.2f}{ratio:>8}")
PY
cat "$out.ticker"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_game 2>/dev/null | grep -A1 RESULT | grep -v -- "--"
rm -f "$out" "$out.ticker"

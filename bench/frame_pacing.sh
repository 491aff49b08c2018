#!/usr/bin/env bash
# Frame pacing and start-up time of the window under Xvfb: the attract cycle
# runs with PYRAHOP_PRESENT_LOG, and from the first 600 frames presented in
# the first demo (tick 760 on) it prints the median and 99th percentile time
# between presented frames, per tick (a frame presented two ticks after the
# one before counts half its interval each tick), and the time from starting
# the program to its first presented frame.
#   bench/frame_pacing.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
seconds="${2:-30}"
cmake --build "$build" --target pyrahop -j2 >/dev/null
display=":$((60 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
log="$(mktemp)"
trap 'kill $xvfb 2>/dev/null; rm -f "$log"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy PYRAHOP_PRESENT_LOG="$log"
started=$(date +%s%6N)
( cd "$build/run" && exec timeout -s TERM "$seconds" ../pyrahop </dev/null >/dev/null 2>&1 ) || true
first=$(head -1 "$log" | awk '{print $2}')
echo "start-up to the first presented frame: $(( (first - started) / 1000 )) ms"
awk '$1 >= 760' "$log" | head -601 | awk 'NR > 1 { printf "%.3f\n", ($2 - t) / 1000 / ($1 - k) } { k = $1; t = $2 }' |
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR < 2) { print "too few frames presented"; exit 1 }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "over %d presented frames: median %.2f ms a tick, 99th percentile %.2f ms\n", NR, m, v[int(0.99 * (NR - 1)) + 1] }'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

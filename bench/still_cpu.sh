#!/usr/bin/env bash
# Processor time of the window on a still screen (the main menu) against the
# bare SDL2 program (tools/bare_sdl, which presents a changing picture at
# 60 Hz), side by side in one run under Xvfb: both are sampled from
# /proc/PID/stat over the same SECONDS once the menu stands.
#   bench/still_cpu.sh [BUILD_DIR] [SECONDS] [GAME_BINARY]
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
seconds="${2:-20}"
game="${3:-$build/pyrahop}"
cmake --build "$build" --target pyrahop bare-sdl -j2 >/dev/null
display=":$((50 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, in 1/100 s
( cd "$build/run" && exec "$game" </dev/null >/dev/null 2>&1 ) &
g=$!
sleep 3
xdotool key Return  # the main menu
sleep 2
"$build/bare-sdl" $((seconds + 4)) >/dev/null 2>&1 &
b=$!
sleep 2
g0=$(cpu $g); b0=$(cpu $b)
sleep "$seconds"
g1=$(cpu $g); b1=$(cpu $b)
kill -TERM $g; wait $g || true; wait $b || true
echo "main menu, over ${seconds} s: game $(( g1 - g0 ))0 ms of processor, bare SDL $(( b1 - b0 ))0 ms"

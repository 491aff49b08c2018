#!/usr/bin/env bash
# Processor time of the game's window against a bare SDL2 program showing a
# picture in a window of the same size, side by side in one run, under Xvfb.
#   bench/window_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-20}"
cmake --build "$build" --target pyrahop bare-sdl -j2 >/dev/null
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy

cpu_seconds() {  # user + system seconds of a finished process, from /usr/bin/time
  awk '/^user/ {u=$2} /^sys/ {s=$2} END {printf "%.2f", u + s}' "$1"
}

( cd "$build/run" && /usr/bin/time -p -o /tmp/pyrahop-cpu.txt timeout -s INT "$seconds" ../pyrahop >/dev/null 2>&1 || true ) &
game=$!
/usr/bin/time -p -o /tmp/bare-cpu.txt "$build/bare-sdl" "$seconds" >/dev/null 2>&1
wait $game || true
g=$(cpu_seconds /tmp/pyrahop-cpu.txt)
b=$(cpu_seconds /tmp/bare-cpu.txt)
echo "over ${seconds} s: pyrahop ${g} s of processor, bare SDL ${b} s, ratio $(awk "BEGIN {printf \"%.2f\", $g / $b}")"

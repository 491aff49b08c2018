#!/usr/bin/env bash
# How far the window build's sound runs ahead of what is heard, and whether
# it ever runs dry: the attract cycle plays for SECONDS (ten minutes unless
# told otherwise) under Xvfb, with SDL's "disk" audio driver standing in for
# a sound card, and the game reports its audio queue at the end.
#   bench/audio_latency.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build="${1:-build}"
seconds="${2:-600}"
cmake --build "$build" --target pyrahop -j2 >/dev/null
display=":$((80 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null PYRAHOP_AUDIO_STATS=1
( cd "$build/run" && timeout -s INT "$seconds" ../pyrahop </dev/null 2>&1 >/dev/null || true ) | grep '^audio:'

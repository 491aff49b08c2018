#!/usr/bin/env bash
# The window lost from outside (destroyed, its client killed, the X server
# gone) ends the game through the normal shutdown with exit status 0, and a
# name entry in progress is saved. Under Xvfb with xdotool; about 2 minutes.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  apt-get install -y -q xvfb xdotool python3 >/dev/null || {
    apt-get update -q >/dev/null && apt-get install -y -q xvfb xdotool python3 >/dev/null
  }
fi
cmake --build build --target pyrahop -j2 >/dev/null
timeout 600 tests/window/lost_window.sh build

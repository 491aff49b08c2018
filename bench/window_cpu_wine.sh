#!/usr/bin/env bash
# The Windows edition under Wine: time from start to the first picture, and
# processor time of pyrahop.exe in the attract cycle against a bare Win32
# program drawing a 240 x 240 DIB at three times in a window of the same
# size, side by side in one run, under Xvfb.
#   bench/window_cpu_wine.sh [SECONDS]     (after ./windows.sh)
set -euo pipefail
trap 'echo "window_cpu_wine: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
pkg="$(ls -d "$top"/build-windows/pyrahop-*-windows-x64 | head -1)"
cmake --build "$top/build-windows/cross" --target bare-win32 >/dev/null
bare="$top/build-windows/cross/bare-win32.exe"

work="$(mktemp -d /tmp/pyrahop-wine-bench.XXXXXX)"
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
sleep 1
export DISPLAY=":$(head -1 "$work/display")"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
# Kept running between the programs, as on Windows the system is.
wineserver -w
wineserver -p 120

ms() { echo $(( $(date +%s%N) / 1000000 )); }
game=""
first_picture() {  # prints milliseconds from start to a window with a picture
  local start
  start=$(ms)
  wine "$pkg/pyrahop.exe" --window --scale 3 >/dev/null 2>&1 &
  game=$!
  local w=""
  for _ in $(seq 600); do
    w="$(xdotool search --name '^PyraHop$' 2>/dev/null | head -1 || true)"
    if [ -n "$w" ] && import -window "$w" "$work/grab.png" 2>/dev/null &&
      [ "$(convert "$work/grab.png" -format '%k' info:)" -gt 2 ]; then
      echo $(( $(ms) - start ))
      return
    fi
    sleep 0.05
  done
  echo "never"
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

first_picture >"$work/cold"
sleep 2
kill "$game"
wait "$game" 2>/dev/null || true
first_picture >"$work/warm"
echo "first picture: $(cat "$work/cold") ms on the prefix's first start, $(cat "$work/warm") ms on the next"

wine "$bare" $(( seconds + 10 )) >/dev/null 2>&1 &
yard=$!
sleep 3
server=$(pgrep -n wineserver)
g0=$(cpu_ticks "$game"); b0=$(cpu_ticks "$yard"); s0=$(cpu_ticks "$server")
sleep "$seconds"
g1=$(cpu_ticks "$game"); b1=$(cpu_ticks "$yard"); s1=$(cpu_ticks "$server")
hz=$(getconf CLK_TCK)
awk -v g=$((g1 - g0)) -v b=$((b1 - b0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" 'BEGIN {
  printf "over %d s at 60 fps: pyrahop.exe %.2f s of processor (%.1f%%), bare Win32 %.2f s (%.1f%%), ratio %.2f; wineserver (shared) %.2f s\n",
    t, g / hz, 100 * g / hz / t, b / hz, 100 * b / hz / t, (b ? g / b : 0), s / hz }'
kill "$game" "$yard" 2>/dev/null || true

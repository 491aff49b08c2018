#!/usr/bin/env bash
# The window lost from outside ends the game as closing it does: the normal
# shutdown ("Bye Bye..."), exit status 0, and a name entry in progress kept in
# pzhigh.dat. Runs the window program under its own Xvfb and, as the
# reference, asks it to end (SIGTERM, which SDL turns into the same quit
# event as a closed window); then destroys its window (xdotool windowclose),
# cuts its connection (windowkill) or kills the X server, and checks each
# ending.
#   tests/window/lost_window.sh BUILD_DIR
# Needs xvfb, xdotool and python3. About 100 seconds.
set -euo pipefail
export SDL_AUDIODRIVER=dummy
build="$(cd "${1:-build}" && pwd)"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

start_x() {
  local n
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb=$!
      export DISPLAY=":$n"
      # Ready when it answers, not when its socket appears.
      for _ in $(seq 200); do
        if xdpyinfo >/dev/null 2>&1; then return 0; fi
        sleep 0.1
      done
      kill "$xvfb" 2>/dev/null || true
    fi
  done
  echo "no display could be started" >&2
  exit 1
}

stop_x() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  xvfb=""
}

# start_game DIR: the window program in DIR, its pid in $game.
start_game() {
  ( cd "$1" && exec "$build/pyrahop" </dev/null >"$1/out.txt" 2>&1 ) &
  game=$!
}

# window_id: waits for the game's window to show, prints its id.
window_id() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name '^PyraHop$' 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# key NAME: one stroke of a key, typed into the focused game window.
key() {
  xdotool keydown "$1"
  sleep 0.08
  xdotool keyup "$1"
}

# finish NAME DIR: waits (at most 10 s) for the game to end and checks how.
finish() {
  local name="$1" dir="$2" status=0
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    echo "FAIL $name: still running 10 s after the window went"; kill -KILL "$game"
    failures=$((failures + 1)); return
  fi
  wait "$game" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"; sed 's/^/  | /' "$dir/out.txt"
    failures=$((failures + 1)); return
  fi
  if ! grep -q 'Bye Bye' "$dir/out.txt"; then
    echo "FAIL $name: no normal shutdown"; sed 's/^/  | /' "$dir/out.txt"
    failures=$((failures + 1)); return
  fi
  echo "ok   $name: exit 0 through the normal shutdown"
}

fresh_dir() {
  local dir="$work/$1"
  mkdir -p "$dir"
  ln -s "$build"/run/*.pcm "$dir"/
  echo "$dir"
}

# Each way of losing the window, on the attract screens.
for how in sigterm windowclose windowkill killx; do
  start_x
  dir=$(fresh_dir "$how")
  start_game "$dir"
  id=$(window_id) || { echo "FAIL $how: no window"; failures=$((failures + 1)); stop_x; continue; }
  sleep 1
  case "$how" in
    sigterm) kill -TERM "$game" ;;
    windowkill) xdotool windowkill "$id" ;;
    windowclose) xdotool windowclose "$id" ;;
    killx) stop_x ;;
  esac
  finish "$how" "$dir"
  stop_x
done

# A name entry in progress is kept as it stands when the window is lost: a
# table of 0 points lets the points of a hop in; three falls off the
# pyramid end the game in the entry, and the window goes while it waits.
best_score() { od -An -t d4 -j 96 -N 4 "$1/pzhigh.dat" | tr -d ' '; }
for how in windowclose killx; do
  start_x
  dir=$(fresh_dir "entry-$how")
  python3 -c 'import sys; sys.stdout.buffer.write(b"...\0" * 24 + bytes(96))' >"$dir/pzhigh.dat"
  start_game "$dir"
  if ! id=$(window_id); then
    echo "FAIL entry-$how: no window"; failures=$((failures + 1)); stop_x; continue
  fi
  xdotool windowfocus --sync "$id"
  sleep 0.5; key Return
  sleep 2; key F1
  # A hop or three down the right edge (the first ones may come before the
  # round starts on a slow machine), then up-right off the edge until the
  # lives are gone.
  sleep 13; key m; sleep 1; key m; sleep 1; key m
  for _ in 1 2 3 4; do sleep 5; key k; done
  sleep 8
  before=$(best_score "$dir")
  case "$how" in
    windowclose) xdotool windowclose "$id" ;;
    killx) stop_x ;;
  esac
  finish "entry-$how" "$dir"
  after=$(best_score "$dir")
  if [ "$before" = 0 ] && [ "${after:-0}" -gt 0 ]; then
    echo "ok   entry-$how: the name entry in progress was saved ($after points)"
  else
    echo "FAIL entry-$how: best score $before before the window went, $after after"
    failures=$((failures + 1))
  fi
  stop_x
done

exit "$failures"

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

# start_x: a display of its own. Xvfb picks a free number itself and writes
# it once it takes connections, so no other server can answer in its place.
start_x() {
  local number="$work/display.$RANDOM"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$number" 2>"$work/xvfb.err" &
  xvfb=$!
  for _ in $(seq 300); do
    if [ -s "$number" ]; then
      export DISPLAY=":$(head -1 "$number")"
      return 0
    fi
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  echo "no display could be started:" >&2
  sed 's/^/  | /' "$work/xvfb.err" >&2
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

# window_id: waits (at most 60 s) for the game's window to show, prints its
# id.
window_id() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name '^PyraHop$' 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# no_window DIR: what there is to know when the window did not show: whether
# the game still runs (and where it waits), what it printed, and the windows
# the display holds. The game is then ended.
no_window() {
  local dir="$1" status=0
  if kill -0 "$game" 2>/dev/null; then
    echo "  the game still runs (pid $game) without a window in sight"
    if command -v gdb >/dev/null; then
      gdb -p "$game" -batch -ex 'thread apply all bt' 2>/dev/null | grep '^#' | sed 's/^/  bt| /' || true
    fi
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  else
    wait "$game" || status=$?
    echo "  the game ended with status $status"
  fi
  echo "  what it printed:"; sed 's/^/  | /' "$dir/out.txt"
  echo "  the windows on $DISPLAY:"
  xdotool search --name '' 2>/dev/null | while read -r w; do
    echo "  | $w '$(xdotool getwindowname "$w" 2>/dev/null || true)'"
  done
}

# open_game NAME DIR [SETUP]: a display of its own and the game in DIR on it
# (SETUP, a command, prepares DIR first); the window's id in $id. A start
# that shows no window is told in full and tried once more on a new display,
# so that a hitch of the machine is seen but does not hide the checks that
# follow.
open_game() {
  local name="$1" dir="$2" setup="${3:-true}" try
  for try in 1 2; do
    start_x
    "$setup" "$dir"
    start_game "$dir"
    if id=$(window_id); then return 0; fi
    echo "note $name: no window after start $try of 2"
    no_window "$dir"
    stop_x
  done
  echo "FAIL $name: no window"
  failures=$((failures + 1))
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
  dir=$(fresh_dir "$how")
  open_game "$how" "$dir" || continue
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
zero_table() {
  python3 -c 'import sys; sys.stdout.buffer.write(b"...\0" * 24 + bytes(96))' >"$1/pzhigh.dat"
}
for how in windowclose killx; do
  dir=$(fresh_dir "entry-$how")
  open_game "entry-$how" "$dir" zero_table || continue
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

#!/usr/bin/env bash
# Plays a short session in the window under Xvfb (keys sent with xdotool: the
# menu, a one-player game with hops, an F12 screenshot, Esc), recording it,
# then shows that
#   - the runner replays the recording to the window's last picture (hash),
#   - the runner's --verify proves the score the hops made,
#   - the F12 screenshot equals the runner's screenshot of the same tick,
#   - a playback in the window ends on the same picture, also where no sound
#     device opens (the session had sound: a silent device stands in).
#   scripts/window_session_check.sh GAME RUNNER SAMPLE_DIR
# The sleeps between keys only pace the player; nothing depends on their
# length, since the recording holds what the game got and at which tick.
set -euo pipefail
game="$1"
runner="$2"
samples="$3"
. "$(dirname "$0")/session_hops.sh"

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window session check: $*" >&2
  for f in "$work"/*.out; do [ -e "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }; done
  exit 1
}

# Xvfb writes its display number once it accepts clients.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy PYRAHOP_PRINT_HASH=1
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work/pictures"

window_of() {  # the game's window id, once it is shown
  timeout 60 xdotool search --sync --onlyvisible --pid "$1" --name '^PyraHop$' | head -1
}
keys() {  # each key pressed and released, a pause after each
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.35
  done
}
escape_until_gone() {
  for _ in $(seq 60); do
    kill -0 "$1" 2>/dev/null || return 0
    xdotool key Escape 2>/dev/null || true
    sleep 0.5
  done
  fail "the game did not end after Esc"
}

# --- the recorded session ---
(cd /tmp && exec "$game" --record "$work/session.rec") >"$work/record.out" 2>&1 &
pid=$!
wid="$(window_of $pid)" || fail "no window appeared"
xdotool windowfocus --sync "$wid"
start_game_and_score "$runner" "$work/session.rec" || fail "no hop scored in the window"
keys m a F12 m a
escape_until_gone $pid
wait $pid || fail "the recorded session ended with status $?"
grep -q "Bye Bye" "$work/record.out" || fail "no Bye Bye... at the end"
window_hash="$(awk '/^screen /{print $2}' "$work/record.out")"
[ -n "$window_hash" ] || fail "the window printed no picture hash"
shot_line="$(grep 'screenshot of tick' "$work/record.out")" || fail "F12 wrote no screenshot"
shot_tick="$(sed -E 's/.*screenshot of tick ([0-9]+).*/\1/' <<<"$shot_line")"
shot_plain="$(sed -E 's/.* saved as ([^ ]+\.png).*/\1/' <<<"$shot_line")"
shot_scaled="$(sed -E 's/.* and ([^ ]+-x([0-9]+)\.png)$/\1/' <<<"$shot_line")"
shot_scale="$(sed -E 's/.*-x([0-9]+)\.png$/\1/' <<<"$shot_scaled")"
echo "recorded $(grep -c '^[0-9]' "$work/session.rec") input lines; window's last picture $window_hash; F12 at tick $shot_tick (x$shot_scale)"

# --- the runner's replay: same last picture, same screenshot ---
mkdir "$work/run" "$work/shots" "$work/shots1"
cp "$samples"/*.pcm "$work/run/"
"$runner" --dir "$work/run" --input "$work/session.rec" --hash \
  --shots "$work/shots" --shot-at "$shot_tick" --scale "$shot_scale" >"$work/replay.out" 2>&1 ||
  fail "the runner's replay failed"
replay_hash="$(awk '/^screen /{print $2}' "$work/replay.out")"
[ "$replay_hash" = "$window_hash" ] || fail "replay ends on $replay_hash, the window on $window_hash"
runner_shot="$(printf '%s/shot-%06d.png' "$work/shots" "$shot_tick")"
"$runner" --dir "$work/run" --input "$work/session.rec" --shots "$work/shots1" \
  --shot-at "$shot_tick" >/dev/null 2>&1 || fail "the runner's 1:1 screenshot failed"
cmp "$shot_scaled" "$runner_shot" || fail "the scaled F12 screenshot differs from the runner's"
cmp "$shot_plain" "$(printf '%s/shot-%06d.png' "$work/shots1" "$shot_tick")" ||
  fail "the F12 screenshot differs from the runner's"
echo "runner replay: same last picture; F12 screenshots equal the runner's of tick $shot_tick"

# --- the proof of the score ---
"$runner" --verify "$work/session.rec" >"$work/verify.out" 2>&1 || fail "--verify failed"
grep -E '^best score|^high-score' "$work/verify.out"
grep -qE '^best score: player 1 [1-9]' "$work/verify.out" || fail "the hops scored nothing"

# --- the playback in the window ---
(cd /tmp && exec "$game" --playback "$work/session.rec") >"$work/playback.out" 2>&1 ||
  fail "the playback ended with status $?"
playback_hash="$(awk '/^screen /{print $2}' "$work/playback.out")"
[ "$playback_hash" = "$window_hash" ] || fail "playback ends on $playback_hash, not $window_hash"
echo "window playback: same last picture"

# --- the playback where no sound device opens ---
# The session had sound (SDL's dummy device opens): a silent device stands
# in, and the playback still ends on the window's last picture.
! grep -q "^# sound none" "$work/session.rec" || fail "the session was recorded without sound"
(cd /tmp && SDL_AUDIODRIVER=no-such-driver exec "$game" --playback "$work/session.rec") \
  >"$work/no-device.out" 2>&1 || fail "the playback without a sound device ended with status $?"
grep -q "The sound device could not open: the playback is silent" "$work/no-device.out" ||
  fail "the playback without a sound device did not say it is silent"
no_device_hash="$(awk '/^screen /{print $2}' "$work/no-device.out")"
[ "$no_device_hash" = "$window_hash" ] ||
  fail "the playback without a sound device ends on $no_device_hash, not $window_hash"
echo "window playback without a sound device: silent, same last picture"

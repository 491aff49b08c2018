#!/usr/bin/env bash
# CI stage: the Windows edition, cross-built with mingw-w64 (./windows.sh)
# and run under Wine.
#  - pyrahop-run.exe plays every golden session to the same trace and
#    picture hashes, every 60 ticks, as the native runner and NAME.hash;
#  - names outside the code page (a folder "Jösé-数据"): pyrahop-run.exe's
#    --dir, --input, --trace, --wav, --shots and --verify, and pyrahop.exe's
#    --data-dir and --playback, give what the native runner gives;
#  - a missing sample gets the same message and non-zero exit status as natively;
#  - pyrahop.exe under Xvfb: the attract cycle is drawn (a screen grab that
#    is not blank), Enter opens the main menu (the window shows, pixel for
#    pixel at three times, what the runner shows), F12 saves it as PNG (the
#    runner's picture, pixel for pixel; so is pyrahop-run.exe --shots),
#    F1 starts a game and Esc leaves it (the menu again), Esc and Esc end the
#    program with "Bye Bye..." in pyrahop.log and exit status 0, and
#    pzhigh.dat is in %APPDATA%\PyraHop of the Wine prefix;
#  - without a sound device the game says so and plays silent; with no
#    folder for the saved files it says so, plays, and keeps nothing;
#  - pyrahop.exe --record: a session (menu, a one-player game, hops, Esc)
#    that the native runner and pyrahop-run.exe replay, and --playback
#    shows, to the window's last picture (PYRAHOP_PRINT_HASH); a session
#    that had sound plays back as recorded without a sound device; a damaged
#    settings file is told and rewritten; a recording of another version is
#    refused (exit 1), a bad option too (exit 2).
# Expected duration on 2 cores: 3 to 7 minutes by the machine's load (cross-build
# 1-4 min, Wine prefix 12-20 s, runs 40 s, names outside the code page 10 s, the
# recorded session 85-105 s), plus the packages on a fresh machine.
set -euo pipefail
trap 'echo "50-windows: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
top="$(cd "$(dirname "$0")/../.." && pwd)"
. "$top/scripts/session_hops.sh"
cd "$top"

packages=(g++-mingw-w64-x86-64 libz-mingw-w64-dev libcli11-dev wine wine64 xvfb xdotool zip imagemagick
  cmake pulseaudio pulseaudio-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

PYRAHOP_WERROR=ON ./windows.sh
version="$(cat build-windows/cross/version.txt)"
pkg="$top/build-windows/pyrahop-$version-windows-x64"
[ -f "$pkg.zip" ] || { echo "no $pkg.zip" >&2; exit 1; }
[ "$(ls "$pkg"/*.pcm | wc -l)" -eq 37 ] || { echo "the zip must hold 37 samples" >&2; exit 1; }

native="$top/build/pyrahop-run"
[ -x "$native" ] || cmake --build build --target pyrahop-run -j2 >/dev/null

work="$(mktemp -d /tmp/pyrahop-wine.XXXXXX)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -z "${PULSE_SERVER:-}" ] || pactl exit 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "50-windows: $*" >&2
  if [ -s "$work/window.out" ]; then
    echo "--- pyrahop.exe said:" >&2
    grep -v '^ALSA lib' "$work/window.out" >&2 || true
  fi
  exit 1
}

wait_for() {  # SECONDS COMMAND...: polls until the command succeeds
  local limit=$(( $1 * 10 ))
  shift
  for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A display of its own: Xvfb picks a free number itself and writes it once
# it takes connections.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || { cat "$work/xvfb.err" >&2; fail "no X display could be started"; }
export DISPLAY=":$(head -1 "$work/display")"
echo "DISPLAY=$DISPLAY"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
started=$(date +%s)
# Made with the display there, so that Wine's desktop starts with it.
timeout 300 wineboot -i >/dev/null 2>&1
timeout 120 wineserver -w
# One server for the whole stage, as Windows is always there: a program
# started while the last one's server is still shutting down can fail.
wineserver -p
echo "wine prefix ready in $(( $(date +%s) - started )) s"

# --- The runner: golden scripts, same hashes as the native runner ----------
fresh_run_dir() {  # DIR SAMPLES_FROM
  rm -rf "$1" && mkdir -p "$1" && cp "$2"/*.pcm "$1"/
}
for keys in tests/golden/*.keys; do
  name="$(basename "$keys" .keys)"
  # The session's own length ("# frames: N"), and the hashes every 60 ticks
  # as recorded in NAME.hash.
  frames="$(sed -n 's/^# frames: \([0-9]*\)$/\1/p' "$keys")"
  [ -n "$frames" ] || fail "$keys has no '# frames: N' line"
  fresh_run_dir "$work/native" "$pkg"
  fresh_run_dir "$work/windows" "$pkg"
  want="$("$native" --dir "$work/native" --input "$keys" --frames "$frames" --hash \
    --hash-every 60 | grep -E '^(at|screen|trace) ')"
  got="$(timeout 300 wine "$pkg/pyrahop-run.exe" --dir "$work/windows" --input "$keys" \
    --frames "$frames" --hash --hash-every 60 | tr -d '\r' | grep -E '^(at|screen|trace) ')"
  [ "$want" = "$(cat "tests/golden/$name.hash")" ] || fail "$name: the native runner differs from $name.hash"
  [ "$got" = "$want" ] || fail "$name: Wine gives '$(tail -2 <<<"$got")', native '$(tail -2 <<<"$want")'"
  echo "golden $name ($frames ticks): the same hashes every 60 ticks under Wine"
done

# --- Names outside the code page: the same runs in folders and files named
# with letters of other scripts ---------------------------------------------
# Wine's code page here is the Western 1252: it holds ö and é, not the
# Chinese letters, so these names work only when the arguments are read as
# UTF-16 and the files opened by their wide names. The names reach Wine as
# UTF-8 whatever the stage's locale: under C it would misread them itself.
odd="$work/Jösé-数据"
mkdir -p "$odd"
fresh_run_dir "$odd/游戏" "$pkg"
fresh_run_dir "$work/native" "$pkg"
cp tests/golden/session.keys "$odd/按键-ö.keys"
"$native" --dir "$work/native" --input tests/golden/session.keys --frames 600 --hash \
  --trace "$work/odd-native.trace" --wav "$work/odd-native.wav" --shots "$work/odd-native-shots" \
  --shot-at 599 | grep -E '^(screen|trace) ' >"$work/odd-native.out"
LC_ALL=C.UTF-8 timeout 120 wine "$pkg/pyrahop-run.exe" --dir "$odd/游戏" --input "$odd/按键-ö.keys" \
  --frames 600 --hash --trace "$odd/轨迹.trace" --wav "$odd/声音.wav" --shots "$odd/图片" \
  --shot-at 599 | tr -d '\r' | grep -E '^(screen|trace) ' >"$work/odd.out" ||
  fail "pyrahop-run.exe with names outside the code page failed"
cmp -s "$work/odd.out" "$work/odd-native.out" ||
  fail "names outside the code page: '$(cat "$work/odd.out")', native '$(cat "$work/odd-native.out")'"
# The trace file is the native one byte for byte (LF line ends on Windows too).
cmp -s "$odd/轨迹.trace" "$work/odd-native.trace" ||
  fail "the trace under a name outside the code page is not the native runner's"
cmp -s "$odd/声音.wav" "$work/odd-native.wav" ||
  fail "the sound under a name outside the code page is not the native runner's"
[ "$(compare -metric AE "$odd/图片/shot-000599.png" "$work/odd-native-shots/shot-000599.png" \
  null: 2>&1 || true)" = 0 ] || fail "the picture under a name outside the code page differs"
# A short recording (the main menu) replayed by --verify, and shown by the
# window from a data folder of such a name; its log lands there.
{
  printf '# PyraHop recording\n# version %s\n' "$version"
  printf '# saved pzhigh.dat none\n# saved pzkeys.dat none\n'
  printf '30 press ENTER\n32 release ENTER\n# end 120\n'
} >"$odd/录像-é.keys"
want="$("$native" --dir "$work/native" --verify "$odd/录像-é.keys" --hash | awk '/^screen /{print $2}')"
got="$(LC_ALL=C.UTF-8 timeout 120 wine "$pkg/pyrahop-run.exe" --verify "$odd/录像-é.keys" --hash |
  tr -d '\r' | awk '/^screen /{print $2}')"
[ -n "$want" ] && [ "$got" = "$want" ] || fail "--verify of a recording named outside the code page: '$got', native '$want'"
fresh_run_dir "$odd/资料" "$pkg"
for attempt in 1 2; do
  set +e
  (cd "$work" && LC_ALL=C.UTF-8 PYRAHOP_PRINT_HASH=1 exec timeout 60 wine "$pkg/pyrahop.exe" \
    --data-dir "$odd/资料" --playback "$odd/录像-é.keys" >"$work/window.out" 2>&1)
  status=$?
  set -e
  # Wine's desktop may not be ready for the prefix's first window (see the
  # window's section below): tried once more.
  [ "$status" != 0 ] && [ "$attempt" = 1 ] &&
    grep -q "cannot open a window" "$odd/资料/pyrahop.log" 2>/dev/null && continue
  break
done
[ "$status" = 0 ] || fail "pyrahop.exe --data-dir --playback, names outside the code page: exit $status"
got="$(tr -d '\r' <"$odd/资料/pyrahop.log" | awk '/^screen /{print $2}')"
[ "$got" = "$want" ] || fail "pyrahop.exe --playback from a data folder outside the code page ends on '$got', not '$want'"
echo "names outside the code page (Jösé-数据): runner, --verify and the window's --data-dir and --playback as natively"

# --- A missing sample: the same message and exit status --------------------
fresh_run_dir "$work/native" "$pkg"
fresh_run_dir "$work/windows" "$pkg"
rm "$work/native/sns.pcm" "$work/windows/sns.pcm"
set +e
trap - ERR  # the failures here are the point
want_text="$("$native" --dir "$work/native" --frames 60 2>&1)"
want_status=$?
got_text="$(timeout 120 wine "$pkg/pyrahop-run.exe" --dir "$work/windows" --frames 60 2>&1 | tr -d '\r')"
got_status=${PIPESTATUS[0]}
set -e
trap 'echo "50-windows: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
grep -q "Could not open file 'sns.pcm'" <<<"$got_text" || fail "no missing-sample message: $got_text"
# A fatal start-up error ends the program with a non-zero status.
[ "$want_status" != 0 ] || fail "missing sample: the native runner ended with exit status 0"
[ "$got_status" = "$want_status" ] || fail "missing sample: exit $got_status, native $want_status"
echo "missing sample: the game's message, exit status $got_status (non-zero) as natively"

# --- The window under Xvfb ------------------------------------------------

appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/PyraHop"
key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}
colours() { convert "$1" -format '%k' info:; }
window_grab() {  # FILE: the window's picture area at three times (the client is 960 x 720)
  import -window "$window" -crop 720x720+120+0 +repage "$1"
}

# The reference: the runner's picture of the main menu (it stands still).
mkdir -p "$work/ref/shots"
fresh_run_dir "$work/ref/run" "$pkg"
printf '30 press ENTER\n32 release ENTER\n' >"$work/ref/menu.keys"
"$native" --dir "$work/ref/run" --input "$work/ref/menu.keys" --frames 200 \
  --shots "$work/ref/shots" --shot-at 199 --scale 3 >/dev/null
menu_ref="$work/ref/shots/shot-000199.png"
# The Windows runner's picture of it: the same pixels.
fresh_run_dir "$work/ref/wine-run" "$pkg"
timeout 120 wine "$pkg/pyrahop-run.exe" --dir "$work/ref/wine-run" --input "$work/ref/menu.keys" \
  --frames 200 --shots "$work/ref/wine-shots" --shot-at 199 --scale 3 >/dev/null
[ "$(compare -metric AE "$work/ref/wine-shots/shot-000199.png" "$menu_ref" null: 2>&1 || true)" = 0 ] ||
  fail "pyrahop-run.exe --shots does not write the native runner's picture"
echo "pyrahop-run.exe --shots: the native runner's picture, pixel for pixel"
same_as_menu() {
  local grab="$work/grab-$RANDOM.png"
  window_grab "$grab"
  [ "$(compare -metric AE "$grab" "$menu_ref" null: 2>&1 || true)" = "0" ]
}

window=""
find_window() {
  window="$(xdotool search --onlyvisible --name '^PyraHop$' 2>/dev/null | head -1)"
  [ -n "$window" ]
}
# Wine starts its desktop process with the first window of a prefix and
# gives up on it after a while; on a busy machine the first window can then
# fail ("cannot open a window: Invalid window handle"). Such a start is
# retried once; any other failure stands.
desktop_not_ready() {
  ! kill -0 "$game" 2>/dev/null && ! wait "$game" &&
    grep -q "cannot open a window" "$appdata/pyrahop.log" 2>/dev/null
}
for attempt in 1 2; do
  started=$(date +%s%N)
  (cd "$work" && exec wine "$pkg/pyrahop.exe" --window --scale 3 >"$work/window.out" 2>&1) &
  game=$!
  found_or_ended() { find_window || ! kill -0 "$game" 2>/dev/null; }
  wait_for 60 found_or_ended
  [ -n "$window" ] && break
  if [ "$attempt" = 1 ] && desktop_not_ready; then
    echo "Wine's desktop was not ready for the first window; starting again"
    continue
  fi
  break
done
no_window() {  # WHAT
  if ! kill -0 "$game" 2>/dev/null; then
    set +e
    wait "$game"
    echo "pyrahop.exe ended early with exit status $?" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || echo "(and the X server $DISPLAY is gone)" >&2
    cat "$appdata/pyrahop.log" >&2 2>/dev/null || true
    set -e
  fi
  fail "$1"
}
[ -n "$window" ] || no_window "no window within 60 s"
drawn() { import -window "$window" "$work/attract.png" 2>/dev/null && [ "$(colours "$work/attract.png")" -gt 2 ]; }
wait_for 30 drawn || fail "the window stays blank"
echo "first picture after $(( ($(date +%s%N) - started) / 1000000 )) ms; attract cycle: $(colours "$work/attract.png") colours"
xdotool windowfocus --sync "$window"
sleep 0.5

key Return
wait_for 10 same_as_menu || fail "Enter did not open the main menu as the runner shows it"
echo "Enter: the main menu, pixel for pixel as the runner draws it at 3x"
key F12
f12_shot() { compgen -G "$appdata/screenshots/pyrahop-*-x3.png"; }
wait_for 10 f12_shot >/dev/null || fail "F12 wrote no screenshot"
[ "$(compare -metric AE "$(f12_shot | head -1)" "$menu_ref" null: 2>&1 || true)" = 0 ] ||
  fail "the F12 screenshot is not the runner's picture of the menu"
echo "F12: a PNG of the menu, pixel for pixel the runner's"
key F1
sleep 2
same_as_menu && fail "F1 did not start a game"
# The game reads Esc once its level introduction (about 13 s) is over.
left=""
for _ in $(seq 20); do
  key Escape
  if wait_for 3 same_as_menu; then
    left=1
    break
  fi
done
[ -n "$left" ] || fail "Esc did not leave the game for the menu"
echo "F1 started a game, Esc left it"
key Escape
sleep 1
key Escape
set +e
wait_for 20 bash -c "! kill -0 $game 2>/dev/null"
wait "$game"
status=$?
set -e
[ "$status" = 0 ] || fail "pyrahop.exe ended with exit status $status"
grep -q "Bye Bye..." "$appdata/pyrahop.log" || fail "no 'Bye Bye...' in pyrahop.log"
[ "$(stat -c %s "$appdata/pzhigh.dat")" = 192 ] || fail "no pzhigh.dat of 192 bytes in $appdata"
grep -q "^scale = 3" "$appdata/pyrahop.conf" || fail "the window settings were not kept"
echo "Esc, Esc, Esc: 'Bye Bye...' in pyrahop.log, exit status 0, pzhigh.dat kept"
if [ ! -e /dev/snd ]; then
  grep -q "Game will play without sound effects" "$appdata/pyrahop.log" ||
    fail "without a sound device the game must say it plays silent"
  echo "no sound device: the game's message, silent play"
fi

# --- A folder for the saved files that cannot be made: a clear message, play
# without saving ------------------------------------------------------------
mv "$appdata" "$appdata.kept"
echo "not a folder" >"$appdata"
(cd "$work" && exec wine "$pkg/pyrahop.exe" >"$work/window.out" 2>&1) &
game=$!
wait_for 60 find_window || fail "no message about the folder within 60 s"
xdotool windowfocus --sync "$window"
key Return
box="$window"
other_window() {
  window="$(xdotool search --onlyvisible --name '^PyraHop$' 2>/dev/null | grep -vx "$box" | head -1)"
  [ -n "$window" ]
}
wait_for 60 other_window || fail "no game window after the message"
wait_for 30 drawn || fail "the game window stays blank without a folder"
xdotool windowfocus --sync "$window"
for _ in $(seq 20); do
  kill -0 "$game" 2>/dev/null || break
  key Escape
  sleep 2
done
set +e
wait "$game"
status=$?
set -e
[ "$status" = 0 ] || fail "without a folder pyrahop.exe ended with exit status $status"
[ -f "$appdata" ] || fail "the file in the folder's place was changed"
leftovers="$(find "$WINEPREFIX/drive_c/users" -maxdepth 5 -name 'PyraHop-*' | head -1)"
[ -z "$leftovers" ] || fail "the scratch folder was left behind: $leftovers"
echo "no folder for the saved files: a message, play, exit status 0, nothing kept"
# --- A recorded session: pyrahop.exe --record, the runners' replays and
# --playback end on the window's last picture; a recording of another version
# and a bad option are refused --------------------------------------------
section_started=$(date +%s)
rm "$appdata" && mv "$appdata.kept" "$appdata"
keys() {  # each key pressed and released, a pause after each
  for k in "$@"; do
    key "$k"
    sleep 0.25
  done
}
start_window() {  # ARGS...: pyrahop.exe in $work, printing its last picture's hash
  (cd "$work" && PYRAHOP_PRINT_HASH=1 exec wine "$pkg/pyrahop.exe" "$@" >"$work/window.out" 2>&1) &
  game=$!
  window=""
  wait_for 60 find_window || no_window "no window within 60 s"
}
ends_with() {  # STATUS SECONDS: pyrahop.exe ends within SECONDS with exit STATUS
  set +e
  wait_for "$2" bash -c "! kill -0 $game 2>/dev/null"
  [ "$(kill -0 "$game" 2>/dev/null && echo running)" != running ] ||
    fail "pyrahop.exe $3 did not end within $2 s"
  wait "$game"
  local got=$?
  set -e
  [ "$got" = "$1" ] || fail "pyrahop.exe $3 ended with exit status $got, not $1"
}
last_picture() { awk '/^screen /{print $2}' "$appdata/pyrahop.log"; }

# The session: the menu, a one-player game, hops until the native runner
# proves points were scored; then Esc until the program ends.
# The settings file is damaged first: the window says so, starts as by
# default, and writes it anew.
printf 'fullscreen = maybe\n' >"$appdata/pyrahop.conf"
recording_started=$(date +%s)
start_window --window --scale 3 --record session.keys
wait_for 30 drawn || fail "the recording window stays blank"
xdotool windowfocus --sync "$window"
start_game_and_score "$native" "$work/session.keys" || fail "no hop scored in the recorded session"
for _ in $(seq 60); do
  kill -0 "$game" 2>/dev/null || break
  key Escape
  sleep 0.4
done
ends_with 0 20 "--record"
recording_seconds=$(( $(date +%s) - recording_started ))
grep -q "Bye Bye..." "$appdata/pyrahop.log" || fail "--record: no 'Bye Bye...' in pyrahop.log"
grep -q "ignoring the damaged settings file .*pyrahop.conf (line 1: " "$appdata/pyrahop.log" ||
  fail "no warning about the damaged settings file"
grep -q "^fullscreen = no" "$appdata/pyrahop.conf" || fail "the damaged settings file was not rewritten"
window_hash="$(last_picture)"
[ -n "$window_hash" ] || fail "--record: no picture hash in pyrahop.log"
echo "recorded $(grep -c '^[0-9]' "$work/session.keys") input lines in $recording_seconds s; last picture $window_hash"
# A window without a sound device plays silent; its recording says so, and
# the replays play silent too.
if grep -q "Game will play without sound effects" "$appdata/pyrahop.log"; then
  grep -q "^# sound none" "$work/session.keys" || fail "a silent session's recording does not say so"
fi

fresh_run_dir "$work/native" "$pkg"
fresh_run_dir "$work/windows" "$pkg"
native_hash="$("$native" --dir "$work/native" --input "$work/session.keys" --hash |
  awk '/^screen /{print $2}')"
[ "$native_hash" = "$window_hash" ] || fail "the native runner's replay ends on '$native_hash'"
wine_hash="$(timeout 300 wine "$pkg/pyrahop-run.exe" --dir "$work/windows" \
  --input "$work/session.keys" --hash | tr -d '\r' | awk '/^screen /{print $2}')"
[ "$wine_hash" = "$window_hash" ] || fail "pyrahop-run.exe's replay ends on '$wine_hash'"
echo "the runners' replays (native, Wine) end on the window's last picture"

# The playback: keys other than Esc and F12 are not the game's (an Enter
# here would open the menu early), and the window closes at its end.
start_window --playback session.keys
xdotool windowfocus --sync "$window" 2>/dev/null || true
key Return
ends_with 0 $(( 3 * recording_seconds + 30 )) "--playback"
playback_hash="$(last_picture)"
[ "$playback_hash" = "$window_hash" ] || fail "--playback ends on '$playback_hash'"
echo "--playback: the same last picture, the window closed at the end"

# A session that had sound, played back where no sound device opens (none
# does under Wine): a silent device stands in, and the playback ends on the
# picture of the native runner's replay, which had sound. The golden session
# as a recording.
{
  printf '# PyraHop recording\n# version %s\n' "$version"
  printf '# saved pzhigh.dat none\n# saved pzkeys.dat none\n'
  cat tests/golden/session.keys
  printf '# end 1800\n'
} >"$work/sound.keys"
sound_hash="$("$native" --dir "$work/native" --input "$work/sound.keys" --hash |
  awk '/^screen /{print $2}')"
start_window --playback sound.keys
ends_with 0 120 "--playback of a session with sound"
[ "$(last_picture)" = "$sound_hash" ] ||
  fail "--playback of a session with sound ends on '$(last_picture)', not '$sound_hash'"
if grep -q "^# sound none" "$work/session.keys"; then
  grep -q "The sound device could not open: the playback is silent" "$appdata/pyrahop.log" ||
    fail "--playback without a sound device: no word of it in pyrahop.log"
fi
! grep -q "Game will play without sound effects" "$appdata/pyrahop.log" ||
  fail "--playback of a session with sound took the game's no-card path"
echo "--playback of a session with sound: the runner's last picture, silent without a device"

# The same with a sound device: a PulseAudio server of the stage's own with a
# null sink, which Wine's driver plays into. The mixer follows the frame
# clock, not the device, so the playback still ends on the runner's picture.
pulse_dir="$work/pulse"
mkdir -p -m 700 "$pulse_dir"
XDG_RUNTIME_DIR="$pulse_dir" pulseaudio -D -n --exit-idle-time=-1 \
  --load="module-null-sink sink_name=silence" \
  --load="module-native-protocol-unix socket=$pulse_dir/native" 2>/dev/null ||
  fail "no PulseAudio server for the sound device"
export PULSE_SERVER="unix:$pulse_dir/native"
start_window --playback sound.keys
ends_with 0 120 "--playback of a session with sound on a sound device"
tr -d '\r' <"$appdata/pyrahop.log" | grep -q "SoundCard Operational" ||
  fail "--playback with a sound device: the card did not answer"
[ "$(last_picture)" = "$sound_hash" ] ||
  fail "--playback with a sound device ends on '$(last_picture)', not '$sound_hash'"
pactl exit 2>/dev/null || true
unset PULSE_SERVER
echo "--playback of a session with sound on a sound device: the runner's last picture"

# Refusals come in a message box (no console under Wine), answered here.
answered() {  # STATUS WHAT ARGS...
  local status="$1" what="$2"
  shift 2
  start_window "$@"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key Return
  ends_with "$status" 20 "$what"
}
sed 's/^# version .*/# version 0.0.1/' "$work/session.keys" >"$work/old.keys"
answered 1 "--playback of another version" --playback old.keys
grep -q "made by PyraHop 0.0.1" "$appdata/pyrahop.log" ||
  fail "a recording of another version: no clear message in pyrahop.log"
answered 2 "--scale 0" --scale 0
echo "a recording of another version refused (exit 1), a bad option too (exit 2)"
echo "recorded session section: $(( $(date +%s) - section_started )) s"
echo "zip: $(stat -c %s "$pkg.zip") bytes"

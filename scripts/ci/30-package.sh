#!/usr/bin/env bash
# The Debian package, installed and played: builds pyrahop_<version>_amd64.deb
# with cpack, checks its metainfo and man page, installs it with apt-get,
# starts the installed game from /tmp under Xvfb with a scripted Esc (it must
# say "Bye Bye...", exit 0 and make pzhigh.dat under a temporary
# XDG_DATA_HOME), then plays, records and replays a session in the installed
# window and runner (scripts/window_session_check.sh), and removes the
# package. About 2 minutes on 2 cores (most of it the recorded session and
# its playback, both in real time).
set -euo pipefail
top="$(pwd)"
export DEBIAN_FRONTEND=noninteractive

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  apt-get -o DPkg::Lock::Timeout=300 update -qq
  apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}" >/dev/null
}
install_packages cmake g++ make pkg-config libsdl2-dev zlib1g-dev libcli11-dev dpkg-dev file \
  appstream man-db groff-base desktop-file-utils xvfb xdotool

build="$top/build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target pyrahop pyrahop-run samples icons manpage >/dev/null

echo "--- metainfo, desktop entry and man page"
appstreamcli validate --no-net "$build"/generated/*.metainfo.xml
desktop-file-validate "$top/dist/linux/pyrahop.desktop"
warnings="$(groff -ww -z -man "$build/generated/pyrahop.6" 2>&1;
            MANWIDTH=80 man --warnings -l "$build/generated/pyrahop.6" 2>&1 >/dev/null)"
[ -z "$warnings" ] || { echo "man page warnings: $warnings" >&2; exit 1; }

echo "--- package"
rm -f "$build"/pyrahop_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/pyrahop_*_amd64.deb)"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends"
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -E "bin/|applications|metainfo|man6|256x256|pz-sw-a"

# A stale install from an earlier run would hide a broken package.
dpkg -s pyrahop >/dev/null 2>&1 && apt-get -o DPkg::Lock::Timeout=300 remove -y -qq pyrahop >/dev/null
cleanup() { dpkg -s pyrahop >/dev/null 2>&1 && apt-get -o DPkg::Lock::Timeout=300 remove -y -qq pyrahop >/dev/null || true; }
trap cleanup EXIT
apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" >/dev/null
[ "$(ls /usr/share/pyrahop/*.pcm | wc -l)" -eq 37 ] || { echo "not 37 samples" >&2; exit 1; }
pyrahop --version

echo "--- the installed game, from /tmp, with a scripted Esc"
work="$(mktemp -d)"
xvfb=""
trap 'cleanup; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
(
  cd /tmp
  export DISPLAY=":$(head -1 "$work/display")" SDL_AUDIODRIVER=dummy
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
  pyrahop >"$work/game.out" 2>&1 &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --pid $pid --name '^PyraHop$' >/dev/null
  # Esc in the attract screens leaves the game; again until it has gone.
  for _ in $(seq 60); do
    kill -0 $pid 2>/dev/null || break
    xdotool key Escape 2>/dev/null || true
    sleep 0.5
  done
  wait $pid
) || { echo "the installed game failed:" >&2; cat "$work/game.out" >&2; exit 1; }
cat "$work/game.out"
grep -q "Bye Bye\.\.\." "$work/game.out" || { echo "no Bye Bye..." >&2; exit 1; }
if grep -q "Could not open" "$work/game.out"; then echo "a sample was missing" >&2; exit 1; fi
[ -s "$work/data/pyrahop/pzhigh.dat" ] || { echo "no pzhigh.dat in XDG_DATA_HOME" >&2; exit 1; }
kill "$xvfb" 2>/dev/null || true
xvfb=""

echo "--- a recorded session in the installed window, replayed and played back"
bash "$top/scripts/window_session_check.sh" /usr/bin/pyrahop /usr/bin/pyrahop-run /usr/share/pyrahop

echo "--- removing the package"
apt-get -o DPkg::Lock::Timeout=300 remove -y -qq pyrahop >/dev/null
[ ! -e /usr/bin/pyrahop ] && [ ! -e /usr/share/pyrahop ] || { echo "files left behind" >&2; exit 1; }
echo "package stage passed"

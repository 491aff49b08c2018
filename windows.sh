#!/usr/bin/env bash
# Builds PyraHop for 64-bit Windows on Debian with mingw-w64 and packs
#   build-windows/pyrahop-<version>-windows-x64.zip
# (pyrahop.exe, pyrahop-run.exe, the 37 samples and a README).
#
#   ./windows.sh            needs: apt-get install g++-mingw-w64-x86-64 libz-mingw-w64-dev libcli11-dev cmake zip
#
# The build's own tools (art compiler, sample synthesizer, icon maker) are
# built natively first, in build-windows/host; the game is then cross-built
# in build-windows/cross.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
out="$top/build-windows"
jobs="${PYRAHOP_JOBS:-2}"

needs="apt-get install -y g++-mingw-w64-x86-64 libz-mingw-w64-dev libcli11-dev cmake zip"
for tool in x86_64-w64-mingw32-g++-posix cmake zip; do
  if ! command -v "$tool" >/dev/null; then
    echo "windows.sh: $tool is missing; run: $needs" >&2
    exit 1
  fi
done
# The window's options parser, headers only (cmake/windows.cmake).
if [ ! -f /usr/include/CLI/CLI.hpp ]; then
  echo "windows.sh: CLI11 is missing; run: $needs" >&2
  exit 1
fi
# zlib for the PNG screenshots, linked into the executables.
if [ ! -f /usr/x86_64-w64-mingw32/lib/libz.a ]; then
  echo "windows.sh: the mingw-w64 zlib is missing; run: $needs" >&2
  exit 1
fi

cmake -S "$top/tools/host" -B "$out/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build "$out/host" -j"$jobs"

cmake -S "$top" -B "$out/cross" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DPYRAHOP_HOST_TOOLS="$out/host" -DPYRAHOP_TESTS=OFF -DPYRAHOP_BENCH=OFF \
  -DPYRAHOP_WERROR="${PYRAHOP_WERROR:-OFF}" >/dev/null
nice cmake --build "$out/cross" -j"$jobs" --target pyrahop pyrahop-run

version="$(cat "$out/cross/version.txt")"
name="pyrahop-$version-windows-x64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/pyrahop.exe" "$out/cross/pyrahop.exe"
x86_64-w64-mingw32-strip -o "$stage/pyrahop-run.exe" "$out/cross/pyrahop-run.exe"
"$out/host/samplegen" "$stage"
sed "s/@VERSION@/$version/" "$top/docs/windows-readme.txt" | sed 's/$/\r/' >"$stage/README.txt"

# Only the system's own DLLs may be needed.
for exe in "$stage"/*.exe; do
  extra="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
    grep -viE '^(kernel32|user32|gdi32|winmm|shell32|msvcrt|advapi32|api-ms-win-.*)\.dll$' || true)"
  if [ -n "$extra" ]; then
    echo "windows.sh: $(basename "$exe") needs DLLs that Windows does not carry: $extra" >&2
    exit 1
  fi
done

(cd "$out" && zip -qr9 "$name.zip" "$name")
echo "$out/$name.zip ($(stat -c %s "$out/$name.zip") bytes)"

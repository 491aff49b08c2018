#!/usr/bin/env bash
# Builds the web edition into build-web/web/ with Debian's emscripten:
# index.html, pyrahop.js, pyrahop.wasm and the samples. The page needs
# nothing from the network.
#
#   ./web.sh                 build (installs emscripten from Debian when root)
#   ./web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/
#                            (default 8000) for local play
#
# The art tool and the sample synthesizer run natively at build time; they
# are taken from a native build in build/ when there is one, otherwise built
# here with the system's c++.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
cd "$top"
out="$top/build-web"
host="$out/host"
site="$out/web"

serve=0
port=8000
if [ "${1:-}" = "--serve" ]; then
  serve=1
  port="${2:-8000}"
elif [ -n "${1:-}" ]; then
  echo "usage: ./web.sh [--serve [PORT]]" >&2
  exit 2
fi

if ! command -v em++ >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq emscripten
  else
    echo "The web edition needs Debian's emscripten: sudo apt-get install -y emscripten" >&2
    exit 1
  fi
fi
# Debian's emscripten runs its JavaScript optimizer with node, which finds
# its modules (acorn, terser) only here.
export NODE_PATH=/usr/share/nodejs

mkdir -p "$host" "$site/samples"

# A native tool: reused from build/ when that is up to date, else compiled.
native_tool() {
  local name="$1"
  shift
  local built="$top/build/$name"
  local newest
  newest="$(ls -t "$@" | head -n1)"
  if [ -x "$built" ] && [ "$built" -nt "$newest" ]; then
    echo "$built"
    return
  fi
  if [ ! -x "$host/$name" ] || [ "$newest" -nt "$host/$name" ]; then
    c++ -std=c++20 -O2 -o "$host/$name" "$@" >&2
  fi
  echo "$host/$name"
}
artc="$(native_tool artc tools/artc/artc.cpp)"
samplegen="$(native_tool samplegen tools/samplegen/samplegen.cpp tools/samplegen/synth.cpp \
  tools/samplegen/synth.h)"

# The samples, and their list for the page to fetch.
if [ ! -s "$site/samples/index.txt" ] || [ "$samplegen" -nt "$site/samples/index.txt" ]; then
  "$samplegen" "$site/samples" >/dev/null
  (cd "$site/samples" && ls -- *.pcm > index.txt)
fi

emcmake cmake -S "$top" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DPYRAHOP_HOST_ARTC="$artc" ${PYRAHOP_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$out/cmake" -j"$(nproc)"
cp "$out/cmake/web/pyrahop.html" "$site/index.html"
cp "$out/cmake/web/pyrahop.js" "$out/cmake/web/pyrahop.wasm" "$site/"
echo "The web edition is in $site (open it through a web server: ./web.sh --serve)"

if [ "$serve" -eq 1 ]; then
  echo "Serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
  cd "$site"
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi

#!/usr/bin/env bash
# The web edition in a real browser: builds it with Debian's emscripten
# (./web.sh), serves it on 127.0.0.1 and plays it in Debian's Chromium,
# headless, through playwright-core (pinned in tests/web/package-lock.json).
# Screenshots and figures land in build-web/browser-test/.
#
# Expected duration on the 2-core machine: about 1-2 minutes of apt-get on a
# fresh machine, 1-2 minutes of em++, 2 minutes of browser test.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$top"
export DEBIAN_FRONTEND=noninteractive

# node and npm may come from elsewhere (Debian's npm conflicts with them):
# only a missing node is installed, from Debian.
packages=(emscripten chromium)
command -v node >/dev/null || packages+=(nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! command -v npm >/dev/null; then
  echo "40-web: npm is needed for playwright-core (Debian's npm conflicts with the installed node)" >&2
  exit 1
fi

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

# The runner the page is compared with: the main build's, or a build of it.
if [ ! -x build/pyrahop-run ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPYRAHOP_TESTS=OFF -DPYRAHOP_BENCH=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target pyrahop-run
fi

./web.sh
for f in pyrahop.wasm pyrahop.js; do
  echo "40-web: $f $(stat -c %s "build-web/web/$f") bytes, $(gzip -9c "build-web/web/$f" | wc -c) gzipped"
done
rm -rf build-web/browser-test
node tests/web/browser_test.mjs build-web/web build-web/browser-test build/pyrahop-run

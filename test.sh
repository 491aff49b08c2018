#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds in Release and runs
# every test.
#
#   ./test.sh         the build and every unit, runner and replay test (ctest)
#   ./test.sh --all   the same, then every stage of scripts/ci/ in order
#                     (what CI runs: sanitizers, fuzzers, soak, package,
#                     browser and Windows editions)
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
. "$top/scripts/setup.sh"
pyrahop_install_packages
PYRAHOP_CMAKE_ARGS="-DPYRAHOP_WERROR=ON" pyrahop_build
(cd "$top/build" && ctest --output-on-failure -j"$(nproc)")

if [ "${1:-}" = "--all" ]; then
  "$top/scripts/ci/run_stages.sh"
fi

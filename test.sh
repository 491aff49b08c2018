#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds in Release and runs
# every test.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
. "$top/scripts/setup.sh"
pyrahop_install_packages
PYRAHOP_CMAKE_ARGS="-DPYRAHOP_WERROR=ON" pyrahop_build
cd "$top/build"
ctest --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds in Release and starts
# the game in build/run/.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
. "$top/scripts/setup.sh"
pyrahop_install_packages
pyrahop_build --target pyrahop
cd "$top/build/run"
exec ../pyrahop "$@"

#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (when root; otherwise
# prints the apt-get line to run), then configures and builds in Release.
# Sourced by play.sh and test.sh.
set -euo pipefail

PYRAHOP_PACKAGES=(cmake g++ make pkg-config libsdl2-dev zlib1g-dev libgtest-dev libbenchmark-dev clang-format libcli11-dev)

pyrahop_install_packages() {
  local missing=()
  for p in "${PYRAHOP_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "PyraHop needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# Extra CMake settings come from PYRAHOP_CMAKE_ARGS (test.sh turns warnings
# into errors there).
pyrahop_build() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  # shellcheck disable=SC2086
  cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release ${PYRAHOP_CMAKE_ARGS:-} >/dev/null
  cmake --build "$top/build" -j"$(nproc)" "$@"
}

#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what .clang-format asks.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' ':!:src/data/**' 2>/dev/null |
  xargs -0 clang-format --dry-run --Werror

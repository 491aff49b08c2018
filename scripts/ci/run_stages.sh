#!/usr/bin/env bash
# Runs every CI stage (scripts/ci/[0-9][0-9]-*.sh) in order after the main
# build and tests, timing each; stops at the first that fails. A stage gets
# the source directory as its working directory and installs the Debian or
# npm packages it needs itself.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$top"
summary=()
for stage in scripts/ci/[0-9][0-9]-*.sh; do
  [ -e "$stage" ] || continue
  name="$(basename "$stage" .sh)"
  echo "=== stage $name"
  start=$(date +%s)
  if ! bash "$stage"; then
    echo "=== stage $name FAILED after $(( $(date +%s) - start )) s" >&2
    exit 1
  fi
  summary+=("$name $(( $(date +%s) - start )) s")
done
echo "=== all stages passed:"
printf '  %s\n' "${summary[@]}"

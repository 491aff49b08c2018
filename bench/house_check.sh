#!/bin/sh
# Runs bench/house_check.keys, house_walkers.keys and the golden session through two runners
# (say, a build from before a change and one from after) and prints the
# md5 of each trace and the final hashes; any difference is reported.
# Usage: bench/house_check.sh BEFORE/pyrahop-run AFTER/pyrahop-run RUN_DIR_WITH_SAMPLES
set -eu
here=$(cd "$(dirname "$0")" && pwd)
before=$1
after=$2
samples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for case in "house_check.keys 14000" "house_walkers.keys 16000" "../tests/golden/session.keys 1800"; do
  set -- $case
  keys=$here/$1
  frames=$2
  for side in before after; do
    eval runner=\$$side
    rm -rf "$work/$side"
    cp -r "$samples" "$work/$side"
    "$runner" --dir "$work/$side" --frames "$frames" --input "$keys" \
      --trace "$work/$side.jsonl" --hash | grep -E '^(screen|trace) ' >"$work/$side.hash"
    echo "$side $(basename "$keys"): trace md5 $(md5sum <"$work/$side.jsonl" | cut -d' ' -f1)" \
      "$(tr '\n' ' ' <"$work/$side.hash")"
  done
  if ! cmp -s "$work/before.jsonl" "$work/after.jsonl" || ! cmp -s "$work/before.hash" "$work/after.hash"; then
    echo "DIFFERENT: $(basename "$keys")"
    status=1
  fi
done
exit $status

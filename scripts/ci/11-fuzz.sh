#!/usr/bin/env bash
# Stage 11: every fuzz target built with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (build-fuzz/), then run from its corpus in
# fuzz/corpus/ for a bounded time each. A crash or a broken property fails
# the stage; the input that did it is left in build-fuzz/findings/ (add it to
# the target's corpus once mended). About 8 minutes on 2 cores (6.6 minutes
# measured for the first five targets at a load of 13, half of it the build).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
PYRAHOP_PACKAGES+=(clang libclang-rt-14-dev)
pyrahop_install_packages

seconds="${PYRAHOP_FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPYRAHOP_FUZZ=ON -DPYRAHOP_SANITIZE=ON -DPYRAHOP_TESTS=OFF -DPYRAHOP_BENCH=OFF >/dev/null
targets=(high_scores keys_file blaster sample_file key_script settings_file recording_file)
nice cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the one in the repository stays as it is.
  # Absolute paths: a target may work in a directory of its own.
  work="$PWD/build-fuzz/corpus-$t"
  rm -rf "$work" && mkdir -p "$work"
  echo "--- fuzz_$t for ${seconds} s"
  if ! build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/findings/$t-" \
      "$work" "$PWD/fuzz/corpus/$t" 2>"build-fuzz/fuzz-$t.log"; then
    tail -40 "build-fuzz/fuzz-$t.log" >&2
    echo "fuzz_$t found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "build-fuzz/fuzz-$t.log" |
    sed "s/^/  $t /"
done

#!/usr/bin/env bash
# Stage 12: a soak under AddressSanitizer and UndefinedBehaviorSanitizer: the
# runner's monkey (random keys and joystick through every screen, checking
# the saved files as it goes) for four seeds of 250,000 ticks each, about 4.6
# hours of play in all, in fresh run directories. Uses build-asan/ from
# stage 10 (builds it if missing). About 25 seconds on 2 cores (some 45,000
# ticks a second).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
pyrahop_install_packages

if [ ! -x build-asan/pyrahop-run ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYRAHOP_SANITIZE=ON \
    -DPYRAHOP_BENCH=OFF >/dev/null
  nice cmake --build build-asan -j"$(nproc)" --target pyrahop-run
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ticks="${PYRAHOP_SOAK_TICKS:-250000}"
soak="$(mktemp -d)"
trap 'rm -rf "$soak"' EXIT
for seed in 1 2 3 4; do
  dir="$soak/seed-$seed"
  mkdir -p "$dir"
  cp build-asan/run/*.pcm "$dir"/
  start=$(date +%s.%N)
  build-asan/pyrahop-run --dir "$dir" --monkey "$seed" --frames "$ticks" >"$soak/out-$seed.txt"
  end=$(date +%s.%N)
  grep '^monkey:' "$soak/out-$seed.txt"
  awk -v t="$ticks" -v s="$start" -v e="$end" \
    'BEGIN { printf "monkey: seed '"$seed"': %.1f s, %.0f ticks a second\n", e - s, t / (e - s) }'
done

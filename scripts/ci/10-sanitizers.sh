#!/usr/bin/env bash
# Stage 10: the whole test suite and the runner built with AddressSanitizer
# and UndefinedBehaviorSanitizer (undefined behaviour stops the program), in
# build-asan/. Warnings are the main build's business (it has -Werror); the
# sanitizers' instrumentation only makes GCC's flow analysis see more that is
# not there. The build is nearly all of it: about 12 minutes on 2 free cores
# (26.5 minutes measured on the shared machine at a load of 13); the tests
# take 13 seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
pyrahop_install_packages

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYRAHOP_SANITIZE=ON \
  -DPYRAHOP_BENCH=OFF -DPYRAHOP_WERROR=OFF >/dev/null
nice cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j"$(nproc)")

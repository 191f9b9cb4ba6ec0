#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors and runs every test,
# then builds again with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# the whole suite a second time, then fuzzes each reader of outside data for a
# bounded time (docs/fuzzing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

# Whole-window tests drive a real X server and window manager, which on a
# loaded two-core machine now and then drop or delay an event; each gets up
# to three tries (a failed try is still printed). Every other test runs once.
run_suite() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" -LE e2e
  ctest --test-dir "$1" --output-on-failure -j "$jobs" -L e2e --repeat until-pass:3
}

cmake -S . -B build -G Ninja -DMIRUNE_WERROR=ON
cmake --build build -j "$jobs"
run_suite build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRUNE_WERROR=ON \
  -DMIRUNE_SANITIZE=ON -DMIRUNE_BENCH=OFF
cmake --build build-asan -j "$jobs"
# strict_string_checks is left off: libxkbcommon hands strndup() counted,
# unterminated strings, which that check reports although strndup allows them.
# strstr is not intercepted: libspeechd splits its voice list of thousands of
# lines with strstr, and the interceptor's length check on every call turns
# creating the speech engine from seconds into many minutes.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_strstr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite build-asan

# Only the fuzz targets and what they link: the gcc builds above hold the
# warnings gate, clang may warn differently.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMIRUNE_FUZZ=ON -DMIRUNE_TESTS=OFF -DMIRUNE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target mirune_fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"

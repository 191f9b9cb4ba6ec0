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

# How long each stage took (wall clock, and the processor time of every
# process it ran), printed as it ends and summed up at the end.
timings=()
stage_start=$SECONDS
stage_cpu_start=0
times_file=$(mktemp)
stage_done() {
  local took=$((SECONDS - stage_start)) cpu
  # Processor seconds (user + system) of the finished child processes so
  # far: "times" in this shell, not in a pipe's subshell.
  times > "$times_file"
  cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
                       printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
  timings+=("$(printf '%4d s wall %5d s cpu  %s' "$took" $((cpu - stage_cpu_start)) "$1")")
  echo "test.sh: $1 took ${took} s"
  stage_start=$SECONDS
  stage_cpu_start=$cpu
}
report_timings() {
  rm -f "$times_file"
  echo "test.sh: stage times"
  printf '  %s\n' "${timings[@]}"
  echo "  total ${SECONDS} s"
}
trap report_timings EXIT

# Whole-window tests drive a real X server and window manager, which on a
# loaded two-core machine now and then drop or delay an event; each gets up
# to three tries (a failed try is still printed). Every other test runs once.
# The other tests spend much of their time waiting (timers, sounds played
# in real time), so twice as many run at once as there are cores.
run_suite() {
  ctest --test-dir "$1" --output-on-failure -j "$((jobs * 2))" -LE e2e
  ctest --test-dir "$1" --output-on-failure -j "$jobs" -L e2e --repeat until-pass:3
}

cmake -S . -B build -G Ninja -DMIRUNE_WERROR=ON
cmake --build build -j "$jobs"
stage_done "build (warnings as errors)"
run_suite build
stage_done "tests"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRUNE_WERROR=ON \
  -DMIRUNE_SANITIZE=ON -DMIRUNE_BENCH=OFF
cmake --build build-asan -j "$jobs"
stage_done "build (AddressSanitizer, UndefinedBehaviorSanitizer)"
# strict_string_checks is left off: libxkbcommon hands strndup() counted,
# unterminated strings, which that check reports although strndup allows them.
# strstr is not intercepted: libspeechd splits its voice list of thousands of
# lines with strstr, and the interceptor's length check on every call turns
# creating the speech engine from seconds into many minutes.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_strstr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite build-asan
stage_done "tests under the sanitizers"

# Only the fuzz targets and what they link: the gcc builds above hold the
# warnings gate, clang may warn differently.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMIRUNE_FUZZ=ON -DMIRUNE_TESTS=OFF -DMIRUNE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target mirune_fuzzers
stage_done "build (fuzz targets, clang)"
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
stage_done "fuzzing"

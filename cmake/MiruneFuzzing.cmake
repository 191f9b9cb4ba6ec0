# Fuzzing the readers of outside data with libFuzzer (clang only).
#
# With MIRUNE_FUZZ=ON every target of the project is compiled with clang's
# coverage hooks (-fsanitize=fuzzer-no-link) and AddressSanitizer +
# UndefinedBehaviorSanitizer, so the fuzzers see into the libraries they
# drive. Configure a build of its own for it:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMIRUNE_FUZZ=ON \
#     -DMIRUNE_TESTS=OFF -DMIRUNE_BENCH=OFF
#   cmake --build build-fuzz --target mirune_fuzzers
#   ctest --test-dir build-fuzz -L fuzz
#
# mirune_add_fuzzer(NAME SOURCES a.cpp... LIBS lib... CORPUS dir)
#   builds bin/NAME (the sources define LLVMFuzzerTestOneInput) and registers
#   the ctest test fuzz.NAME, which mutates the committed seed corpus CORPUS
#   for MIRUNE_FUZZ_SECONDS. New inputs it finds go to
#   <build>/fuzz-runs/NAME/corpus, never into the source tree; a crash leaves its
#   input as <build>/fuzz-runs/NAME/crash-* and fails the test.
set(MIRUNE_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz test mutates its corpus, in seconds")

if(MIRUNE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MIRUNE_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  # Line tables only (-g1), as in the sanitizer build: enough for a crash's report.
  target_compile_options(mirune_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  target_link_options(mirune_flags INTERFACE -fsanitize=address,undefined)
  add_custom_target(mirune_fuzzers)
endif()

function(mirune_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS OR NOT IS_DIRECTORY ${F_CORPUS})
    message(FATAL_ERROR "mirune_add_fuzzer(${name}): CORPUS must name a folder of seed inputs")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE mirune_flags ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(mirune_fuzzers ${name})

  set(work ${CMAKE_BINARY_DIR}/fuzz-runs/${name})
  file(MAKE_DIRECTORY ${work}/corpus)
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${MIRUNE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 -artifact_prefix=${work}/ ${work}/corpus ${F_CORPUS})
  set_tests_properties(fuzz.${name} PROPERTIES
    LABELS fuzz
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# Compiler and linker flags shared by every target of the project.
add_library(mirune_flags INTERFACE)
target_compile_options(mirune_flags INTERFACE -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local> -Wno-missing-field-initializers)
target_compile_definitions(mirune_flags INTERFACE QT_NO_KEYWORDS)
# The debug information names the sources relative to the checkout (run the
# debugger from there), so objects do not depend on where it lies.
target_compile_options(mirune_flags INTERFACE -fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
# Every symbol is bound at start, so the relocation table can be read-only
# for the whole run (full RELRO, as Debian builds its packages).
target_link_options(mirune_flags INTERFACE -Wl,-z,now)
# lld links the project's hundred-odd programs (tests, tools, benchmarks),
# with their debug information, about three times faster than GNU ld: on two
# cores 15 s instead of 51 s for one whole build. GNU ld stays where lld is
# not installed.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld MIRUNE_LINKER_LLD)
if(MIRUNE_LINKER_LLD)
  target_link_options(mirune_flags INTERFACE -fuse-ld=lld)
endif()
if(MIRUNE_WERROR)
  target_compile_options(mirune_flags INTERFACE -Werror)
endif()
if(MIRUNE_SANITIZE)
  # A sanitizer's report names functions, files and lines: -g1 keeps the line
  # tables and leaves out the variables, which makes the build a good deal
  # lighter.
  target_compile_options(mirune_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  target_link_options(mirune_flags INTERFACE -fsanitize=address,undefined)
endif()

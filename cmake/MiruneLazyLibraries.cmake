# The sound and video libraries and the barcode library are opened when
# first needed (src/helperlib/lazy_library.h), not linked: together they
# bring over a hundred libraries that a start would otherwise load and bind. Their users
# compile against the headers and get the file name to open as a definition.

# mirune_library_soname(<var> <library file>): the name the dynamic loader
# knows the library by (ELF SONAME; elsewhere the file's own name).
function(mirune_library_soname var file)
  get_filename_component(real "${file}" REALPATH)
  set(name "")
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE dump ERROR_QUIET)
    if(dump MATCHES "SONAME +([^ \n]+)")
      set(name "${CMAKE_MATCH_1}")
    endif()
  endif()
  if(NOT name)
    get_filename_component(name "${real}" NAME)
  endif()
  set(${var} "${name}" PARENT_SCOPE)
endfunction()

# The Debian package that holds a library file, for the .deb's Depends
# (dpkg-shlibdeps sees only libraries that are linked).
function(mirune_library_package var file)
  get_filename_component(real "${file}" REALPATH)
  set(package "")
  find_program(MIRUNE_DPKG_QUERY dpkg-query)
  if(MIRUNE_DPKG_QUERY)
    execute_process(COMMAND "${MIRUNE_DPKG_QUERY}" -S "${real}" OUTPUT_VARIABLE owner ERROR_QUIET)
    if(owner MATCHES "^([^:, ]+)")
      set(package "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${var} "${package}" PARENT_SCOPE)
endfunction()

set(MIRUNE_LAZY_PACKAGES "")

# mirune_lazy_library(<target> <definition prefix> <include dirs> <name>=<library file>...):
# an interface target with the headers' include folders and, for each
# library, <prefix>_<NAME>_FILE="<soname>".
function(mirune_lazy_library target prefix includes)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${includes})
  set(packages ${MIRUNE_LAZY_PACKAGES})
  foreach(entry IN LISTS ARGN)
    string(REGEX MATCH "^([A-Z0-9_]+)=(.*)$" _ "${entry}")
    set(name "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    mirune_library_soname(soname "${file}")
    target_compile_definitions(${target} INTERFACE ${prefix}_${name}_FILE="${soname}")
    mirune_library_package(package "${file}")
    if(package)
      list(APPEND packages ${package})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(MIRUNE_LAZY_PACKAGES ${packages} PARENT_SCOPE)
endfunction()

# The library file behind a pkg-config module's name: lib<name>.so in its
# link folders.
function(mirune_pkg_library var module_prefix library)
  find_library(found NAMES ${library} HINTS ${${module_prefix}_LIBRARY_DIRS} NO_CACHE)
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

get_target_property(MIRUNE_SDL2_FILE SDL2::SDL2 IMPORTED_LOCATION)
if(NOT MIRUNE_SDL2_FILE)
  find_library(MIRUNE_SDL2_FILE NAMES SDL2 SDL2-2.0 REQUIRED)
endif()
get_target_property(MIRUNE_SDL2_INCLUDES SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
mirune_lazy_library(sdl2_lazy MIRUNE_SDL2 "${MIRUNE_SDL2_INCLUDES}" LIBRARY=${MIRUNE_SDL2_FILE})

mirune_pkg_library(MIRUNE_FLUIDSYNTH_FILE FLUIDSYNTH fluidsynth)
mirune_lazy_library(fluidsynth_lazy MIRUNE_FLUIDSYNTH "${FLUIDSYNTH_INCLUDE_DIRS}" LIBRARY=${MIRUNE_FLUIDSYNTH_FILE})

set(ffmpeg_files "")
foreach(library IN ITEMS avformat avcodec swscale swresample avutil)
  mirune_pkg_library(file FFMPEG ${library})
  string(TOUPPER ${library} name)
  list(APPEND ffmpeg_files ${name}=${file})
endforeach()
mirune_lazy_library(ffmpeg_lazy MIRUNE_FFMPEG "${FFMPEG_INCLUDE_DIRS}" ${ffmpeg_files})

mirune_lazy_library(zint_lazy MIRUNE_ZINT "${ZINT_INCLUDE_DIR}" LIBRARY=${ZINT_LIBRARY})

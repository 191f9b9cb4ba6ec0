# Precompiled headers: the Qt, standard and test headers that nearly every
# file includes are parsed once per build instead of once per file.
#
# Two headers are compiled, each by a host target of its own: one for the
# programs and libraries, one (with GoogleTest and GoogleMock) for the tests.
# Every other target of the project reuses one of them (REUSE_FROM), so no
# library compiles a header of its own (except the few listed in
# MIRUNE_PCH_OWN_FLAGS below). A reused header only holds when the target is
# compiled with the same flags as the host: where they differ (a library that
# adds its own feature macros, such as SDL's _XOPEN_SOURCE), gcc says so with
# -Winvalid-pch and compiles the file without it, clang stops with an error.
# Such a target precompiles the standard and QtCore headers with its own
# flags; add the library that brings the flags to MIRUNE_PCH_OWN_FLAGS.
#
# gcc and clang (the fuzz build) alike; configure with -DMIRUNE_PCH=OFF to
# check that every file includes what it uses.
option(MIRUNE_PCH "Precompile the common Qt, standard and test headers" ON)

set(MIRUNE_PCH_CORE_HEADERS
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QObject>
  <QString> <QStringList> <QTimer> <QVariant>)
set(MIRUNE_PCH_HEADERS ${MIRUNE_PCH_CORE_HEADERS}
  <QImage> <QPainter>
  <QApplication> <QComboBox> <QDialog> <QLabel> <QMessageBox> <QPushButton> <QWidget>)
set(MIRUNE_TEST_PCH_HEADERS ${MIRUNE_PCH_HEADERS} <QTemporaryDir> <gmock/gmock.h> <gtest/gtest.h>)

set(MIRUNE_PCH_ENABLED OFF)
if(MIRUNE_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(MIRUNE_PCH_ENABLED ON)
endif()
# clang stamps a precompiled header with its time, which ccache cannot cache.
if(MIRUNE_PCH_ENABLED AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(mirune_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Xclang -fno-pch-timestamp>)
endif()

# A mismatch costs speed, never correctness, so it never fails the build: a
# library another checkout adds with flags of its own still builds.
if(MIRUNE_PCH_ENABLED)
  target_compile_options(mirune_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-error=invalid-pch>)
endif()

# mirune_pch_host(name headers... [TEST]): the target that compiles one
# precompiled header.
function(mirune_pch_host name)
  cmake_parse_arguments(H "TEST" "" "" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The host of a precompiled header: it compiles nothing else.\n")
  add_library(${name} OBJECT ${source})
  # gcc takes a precompiled header only where every macro it was compiled
  # with is defined the same way, so the host defines only what every Qt
    # target defines (QtCore's macros); the macros of the other Qt modules
  # (QT_GUI_LIB...) do not appear in the headers and may be added freely.
  target_link_libraries(${name} PRIVATE mirune_flags Qt6::Core)
  target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  if(H_TEST)
    target_link_libraries(${name} PRIVATE GTest::gmock)
  endif()
  target_precompile_headers(${name} PRIVATE ${H_UNPARSED_ARGUMENTS})
endfunction()

# mirune_use_pch(target): the test header for targets marked MIRUNE_TEST, the
# program header for every other one; a target that links libraries with
# preprocessor flags of their own (listed in MIRUNE_PCH_OWN_FLAGS) compiles
# the standard and QtCore part with its flags.
set(MIRUNE_PCH_OWN_FLAGS SDL2::SDL2 PkgConfig::FLUIDSYNTH sdl2_lazy fluidsynth_lazy ffmpeg_lazy)
function(mirune_use_pch target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(skip ${target} MIRUNE_NO_PCH)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(skip OR NOT libs OR NOT "mirune_flags" IN_LIST libs)
    return()
  endif()
  get_target_property(is_test ${target} MIRUNE_TEST)
  if(is_test)
    target_precompile_headers(${target} REUSE_FROM mirune_test_pch)
    return()
  endif()
  foreach(lib ${MIRUNE_PCH_OWN_FLAGS})
    if(lib IN_LIST libs)
      target_precompile_headers(${target} PRIVATE ${MIRUNE_PCH_CORE_HEADERS})
      return()
    endif()
  endforeach()
  target_precompile_headers(${target} REUSE_FROM mirune_pch)
endfunction()

# Called once every folder has made its targets (a deferred call at the end
# of the top folder): gives each target of the project its header.
function(mirune_use_pch_everywhere)
  if(NOT MIRUNE_PCH_ENABLED)
    return()
  endif()
  mirune_pch_host(mirune_pch ${MIRUNE_PCH_HEADERS})
  set_target_properties(mirune_pch PROPERTIES MIRUNE_NO_PCH ON)
  if(TARGET GTest::gmock)
    mirune_pch_host(mirune_test_pch ${MIRUNE_TEST_PCH_HEADERS} TEST)
    set_target_properties(mirune_test_pch PROPERTIES MIRUNE_NO_PCH ON)
  endif()
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      mirune_use_pch(${target})
    endforeach()
    get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
endfunction()

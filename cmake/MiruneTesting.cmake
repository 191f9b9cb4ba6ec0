# mirune_add_test(NAME SOURCES a.cpp b.cpp LIBS lib... [LABELS l...] [ENVIRONMENT K=V...]
#                 [RESOURCE_LOCK name])
# Unit and widget tests run on Qt's offscreen platform with SDL's dummy audio
# driver, so they need no display and no sound card.
include(GoogleTest)

# Qt Test without its QT_TESTCASE_SOURCEDIR and QT_TESTCASE_BUILDDIR macros
# (they serve QFINDTESTDATA, which no test uses). They hold absolute paths of
# the checkout, so with them no test file compiled in one clone could come
# from ccache in a clone at another path. Tests name Qt6::Test as usual and
# get this.
add_library(mirune_qt_test INTERFACE)
target_link_libraries(mirune_qt_test INTERFACE $<LINK_ONLY:Qt6::Test>)
target_include_directories(mirune_qt_test SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(mirune_qt_test INTERFACE QT_TESTLIB_LIB)

function(mirune_add_test name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  list(TRANSFORM T_LIBS REPLACE "^Qt6::Test$" mirune_qt_test)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE mirune_flags mirune_test_main GTest::gmock ${T_LIBS})
  # Compiled with the tests' precompiled header (cmake/MirunePrecompiledHeaders.cmake).
  set_target_properties(${name} PROPERTIES MIRUNE_TEST ON)
  # SPEECHD_ADDRESS names a socket where no speech service listens, so no
  # test reaches or starts the user's speech-dispatcher; the tests that speak
  # start a service of their own.
  set(env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
      SPEECHD_ADDRESS=unix_socket:${CMAKE_BINARY_DIR}/no-speech-service.sock
      MIRUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR} MIRUNE_BINARY_DIR=${CMAKE_BINARY_DIR} ${T_ENVIRONMENT})
  # The variables reach the test through "cmake -E env": the ENVIRONMENT test
  # property cannot carry a list through gtest_discover_tests, which kept only
  # the first variable.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
  set(properties TIMEOUT 300)
  if(T_LABELS)
    list(APPEND properties LABELS ${T_LABELS})
  endif()
  # Tests that hold the same lock never run at the same time.
  if(T_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()

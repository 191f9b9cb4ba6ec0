# mirune_add_test(NAME SOURCES a.cpp b.cpp LIBS lib... [LABELS l...] [ENVIRONMENT K=V...])
# Unit and widget tests run on Qt's offscreen platform with SDL's dummy audio
# driver, so they need no display and no sound card.
include(GoogleTest)
function(mirune_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE mirune_flags mirune_test_main GTest::gmock ${T_LIBS})
  set(env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
      MIRUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR} MIRUNE_BINARY_DIR=${CMAKE_BINARY_DIR} ${T_ENVIRONMENT})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}" TIMEOUT 300)
endfunction()

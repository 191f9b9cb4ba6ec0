# Tests of the stop-name dot-matrix line.
mirune_add_test(controls_dot_matrix_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/chimei_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chimei_scroll_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dot_glyph_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chimei_ctl_test.cpp
  LIBS controls Qt6::Test)

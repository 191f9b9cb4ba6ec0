# Sources of the stop-name dot-matrix line.
target_sources(controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chimei_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chimei_properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chimei_scroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dot_glyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chimei_ctl.cpp
)

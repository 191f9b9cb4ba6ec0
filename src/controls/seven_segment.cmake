# Sources of the seven-segment digit panel.
target_sources(controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/digit_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/segment_glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seven_segment.cpp
)

# Tests of the seven-segment digit panel.
mirune_add_test(seven_segment_test
  SOURCES digit_format_test.cpp seven_segment_render_test.cpp seven_segment_properties_test.cpp
  LIBS controls)
mirune_add_test(seven_segment_dialog_test
  SOURCES seven_segment_dialog_test.cpp
  LIBS controls)
mirune_add_test(seven_segment_hidpi_test
  SOURCES seven_segment_hidpi_test.cpp
  LIBS controls)

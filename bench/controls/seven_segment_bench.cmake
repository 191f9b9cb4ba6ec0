# Redraw speed of the seven-segment digit panel.
add_executable(seven_segment_bench ${CMAKE_CURRENT_LIST_DIR}/seven_segment_bench.cpp)
target_link_libraries(seven_segment_bench PRIVATE controls benchmark::benchmark mirune_flags)

# Benchmarks of the stop-name dot-matrix line.
add_executable(dot_matrix_bench ${CMAKE_CURRENT_LIST_DIR}/dot_matrix_bench.cpp)
target_link_libraries(dot_matrix_bench PRIVATE mirune_flags controls benchmark::benchmark)

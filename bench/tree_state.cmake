qv_benchmark(bench_tree_state SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_state_bench.cpp LIBS qvlib qvtesting)

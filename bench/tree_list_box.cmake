qv_benchmark(bench_tree_list_box SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_list_box_bench.cpp LIBS qvlib qvtesting)

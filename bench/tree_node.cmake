qv_benchmark(bench_tree_node SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_node_bench.cpp LIBS qvlib)

qv_benchmark(bench_tree_combo_box SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_combo_box_bench.cpp LIBS qvlib qvtesting)

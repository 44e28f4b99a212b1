qv_benchmark(bench_tree_list_box_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_list_box_search_bench.cpp
             LIBS qvlib qvtesting)

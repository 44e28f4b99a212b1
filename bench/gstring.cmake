qv_benchmark(bench_gstring SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gstring_bench.cpp LIBS qvlib)

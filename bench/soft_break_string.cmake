qv_benchmark(bench_soft_break_string SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soft_break_string_bench.cpp LIBS qvlib)

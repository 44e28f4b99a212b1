qv_benchmark(bench_validating_edits SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/validating_edits_bench.cpp LIBS qvlib qvtesting)

qv_benchmark(bench_word_wrap SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/word_wrap_bench.cpp LIBS qvlib)

# The intelli parser's search for the key token over long lines: the linear walk beside the
# step-by-step transcription that counts the quotes from the start at every step.
qv_benchmark(bench_intelli_parser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/intelli_parser_bench.cpp LIBS qvlib)
target_include_directories(bench_intelli_parser PRIVATE ${PROJECT_SOURCE_DIR})

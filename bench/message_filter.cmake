# A message through filter chains of 1, 4 and 16 filters, and through one filtered window
# while 100 or 10,000 other windows have chains: the time per message must stay flat.
qv_benchmark(bench_message_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_filter_bench.cpp LIBS qvlib qvtesting)

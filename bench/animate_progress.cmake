# The threaded progress window: 200 start and stop cycles, and text updates from the host's
# thread, beside a bare thread doing the same handshake.
qv_benchmark(bench_animate_progress SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/animate_progress_bench.cpp
             LIBS qvlib qvtesting)

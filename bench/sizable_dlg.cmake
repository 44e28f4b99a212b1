# The sizable dialog dragged by its grip through 100 sizes, at 60 and 500 layout rows.
qv_benchmark(bench_sizable_dlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sizable_dlg_bench.cpp LIBS qvlib qvtesting)

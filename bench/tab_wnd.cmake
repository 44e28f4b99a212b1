# The tab window switching through its panes: the time per switch with 20 and 200 panes.
qv_benchmark(bench_tab_wnd SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tab_wnd_bench.cpp LIBS qvlib qvtesting)

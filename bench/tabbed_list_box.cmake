# The tabbed list box with 20,000 tag rows: a page repaint, pointer moves over clipped cells and a
# header drag, each at two sizes to show they do not grow with the rows; the tabbed combo box's
# drop-down sizing over 2,000 and 20,000 items.
qv_benchmark(bench_tabbed_list_box SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tabbed_list_box_bench.cpp LIBS qvlib qvtesting)

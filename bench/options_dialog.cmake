# The options dialog on 100 or 1,000 top-level categories of 50 sub-categories each, beside
# Qt 6's QTreeWidget on the same tree, in the same run.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_options_dialog
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/options_dialog_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_tree_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

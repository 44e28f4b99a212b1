# The tree list box beside Qt 6's QTreeWidget on the same tree, in the same run. Qt's side
# is a file of its own: its headers and the platform's are not mixed in one unit.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_tree_list_box_qt
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tree_list_box_qt_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_tree_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

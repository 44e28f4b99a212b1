# The status bar's clock tick beside Qt 6's QStatusBar in the same run. Qt's side is a file
# of its own: its headers and the platform's are not mixed in one unit.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_status_bar
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/status_bar_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_status_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

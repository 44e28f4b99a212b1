# The tab beam beside Qt 6's QTabBar (eliding, scroll buttons) on the same routine names, in the
# same run. Qt's side is a file of its own: its headers and the platform's are not mixed.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_tab_beam
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tab_beam_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_tab_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

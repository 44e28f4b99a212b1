# The tab beam bar's splitter drag beside Qt 6's QSplitter holding a QTabBar and a QScrollBar,
# in the same run. Qt's side is a file of its own: its headers and the platform's are not mixed.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_tab_beam_bar
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tab_beam_bar_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_splitter_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

# The truncating path combo box beside Qt 6's middle elision on the same paths and width, in
# the same run. Qt's side is a file of its own: its headers and the platform's are not mixed.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_truncating_path_combo_box
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/truncating_path_combo_box_bench.cpp
                       ${CMAKE_CURRENT_SOURCE_DIR}/qt_elide_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

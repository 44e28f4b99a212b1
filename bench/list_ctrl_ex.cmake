# The extended list control with 20,000 cross-reference rows x 5 columns: a page repaint, and
# MakeShortString over 100,000 cell texts beside Qt 6's QFontMetrics::elidedText in the same
# run. Qt's side is a file of its own.
find_package(Qt6 COMPONENTS Gui)
if(Qt6Gui_FOUND)
  qv_benchmark(bench_list_ctrl_ex
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/list_ctrl_ex_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_elide_right_peer.cpp
               LIBS qvlib qvtesting Qt6::Gui)
endif()

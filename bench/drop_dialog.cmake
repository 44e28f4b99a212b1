# The drop-down dialog control: dropping a dialog listing 2,000 and 20,000 of the sample
# project's tags, the type-ahead per keystroke through the dialog's lookup, both beside Qt 6's
# QCompleter over the same names, and a resize drag of the dialog by its edge.
find_package(Qt6 COMPONENTS Widgets)
if(Qt6Widgets_FOUND)
  qv_benchmark(bench_drop_dialog
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drop_dialog_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_completer_peer.cpp
                       ${PROJECT_SOURCE_DIR}/gallery/sample_project.cpp
               LIBS qvlib qvtesting Qt6::Widgets)
endif()

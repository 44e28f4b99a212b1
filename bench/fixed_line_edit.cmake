# Typing into the fixed-line-length edit beside Qt 6's QPlainTextEdit wrapping the same text
# at the same fixed column, in the same run.
qv_benchmark(bench_fixed_line_edit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fixed_line_edit_bench.cpp LIBS qvlib qvtesting)
if(NOT TARGET Qt6::Widgets)
  find_package(Qt6 QUIET COMPONENTS Widgets)
endif()
if(TARGET Qt6::Widgets)
  target_sources(bench_fixed_line_edit PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/qt_plain_text_peer.cpp)
  target_link_libraries(bench_fixed_line_edit PRIVATE Qt6::Widgets)
  target_compile_definitions(bench_fixed_line_edit PRIVATE QV_HAVE_QT_PEER=1)
endif()

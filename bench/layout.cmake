# The layout engine; Qt's box and grid layouts of the same shape run beside it when Qt 6 is
# installed.
qv_benchmark(bench_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/layout_bench.cpp LIBS qvlib)
target_include_directories(bench_layout PRIVATE ${PROJECT_SOURCE_DIR})
if(NOT TARGET Qt6::Widgets)
  find_package(Qt6 QUIET COMPONENTS Widgets)
endif()
if(TARGET Qt6::Widgets)
  target_sources(bench_layout PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/layout_qt_peer.cpp)
  target_link_libraries(bench_layout PRIVATE Qt6::Widgets)
endif()

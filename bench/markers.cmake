pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
if(PIXMAN_FOUND)
  qv_benchmark(bench_markers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/markers_bench.cpp LIBS qvlib qvtesting PkgConfig::PIXMAN)
endif()

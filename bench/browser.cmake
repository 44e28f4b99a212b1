# The report browser over the loopback beside Qt's QTextDocument and cpp-httplib's client.
if(NOT TARGET Qt6::Widgets)
  find_package(Qt6 QUIET COMPONENTS Widgets)
endif()
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(TARGET Qt6::Widgets)
  qv_benchmark(bench_browser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/browser_bench.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/browser_qt_peer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/browser_http_peer.cpp
               LIBS qvlib qvtesting Qt6::Widgets PkgConfig::HTTPLIB)
  target_include_directories(bench_browser PRIVATE ${PROJECT_SOURCE_DIR})
endif()

# The platform under a host's load; its own main prints how each point grows with its count.
add_executable(bench_platform_load ${CMAKE_CURRENT_SOURCE_DIR}/platform_load_bench.cpp)
target_link_libraries(bench_platform_load PRIVATE qvtesting benchmark::benchmark)
qv_warnings(bench_platform_load)

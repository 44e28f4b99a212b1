# Paths of a project tree beside std::filesystem::path and realpath, in the same run.
qv_benchmark(bench_path SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/path_bench.cpp LIBS qvlib qvtesting)

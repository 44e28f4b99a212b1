# Path shortening at arbitrary widths with fuzz-chosen character widths.
qv_fuzz_target(truncate_path SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/truncate_path.cpp LIBS qvlib)

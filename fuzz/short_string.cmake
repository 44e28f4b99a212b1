qv_fuzz_target(short_string SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/short_string.cpp LIBS qvlib)

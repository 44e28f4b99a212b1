qv_fuzz_target(gstring SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gstring.cpp LIBS qvlib)

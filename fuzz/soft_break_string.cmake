qv_fuzz_target(soft_break_string SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soft_break_string.cpp LIBS qvlib)

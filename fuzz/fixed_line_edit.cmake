qv_fuzz_target(fixed_line_edit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fixed_line_edit.cpp LIBS qvlib qvtesting)

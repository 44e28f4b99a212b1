# The wide/narrow string holder over any text in either width.
qv_fuzz_target(u_str SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/u_str.cpp LIBS qvlib)

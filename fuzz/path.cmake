# Paths and their level walk over any text.
qv_fuzz_target(path SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/path.cpp LIBS qvlib)

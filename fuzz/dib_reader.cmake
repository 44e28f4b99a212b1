qv_fuzz_target(dib_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dib_reader.cpp LIBS qvtesting)

qv_fuzz_target(rle8_decoder SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rle8_decoder.cpp LIBS qvwin32)

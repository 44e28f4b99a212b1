qv_fuzz_target(word_wrap SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/word_wrap.cpp LIBS qvlib)

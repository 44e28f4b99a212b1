qv_fuzz_target(clipboard_paste SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/clipboard_paste.cpp LIBS qvtesting)

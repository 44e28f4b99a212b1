qv_fuzz_target(browser_charset SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/browser_charset.cpp LIBS qvtesting)

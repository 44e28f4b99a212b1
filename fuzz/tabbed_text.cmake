qv_fuzz_target(tabbed_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tabbed_text.cpp LIBS qvlib)

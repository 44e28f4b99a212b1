qv_fuzz_target(led_transparent SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/led_transparent.cpp LIBS qvlib qvtesting)

qv_fuzz_target(tab_drop SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tab_drop.cpp LIBS qvlib qvtesting)

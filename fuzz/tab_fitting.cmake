qv_fuzz_target(tab_fitting SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tab_fitting.cpp LIBS qvlib)

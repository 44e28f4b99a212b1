qv_fuzz_target(placement_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/placement_text.cpp LIBS qvlib qvtesting)

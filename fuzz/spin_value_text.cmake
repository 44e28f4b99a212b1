qv_fuzz_target(spin_value_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/spin_value_text.cpp LIBS qvlib)

qv_fuzz_target(operand_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/operand_text.cpp LIBS qvlib)

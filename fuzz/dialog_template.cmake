qv_fuzz_target(dialog_template SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialog_template.cpp LIBS qvtesting)

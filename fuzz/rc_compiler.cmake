qv_fuzz_target(rc_compiler SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rc_compiler.cpp LIBS qvrccore)

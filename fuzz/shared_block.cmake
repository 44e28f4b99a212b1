qv_fuzz_target(shared_block SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shared_block.cpp LIBS qvlib)

qv_fuzz_target(text_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_layout.cpp LIBS qvplatform)

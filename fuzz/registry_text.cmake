qv_fuzz_target(registry_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/registry_text.cpp LIBS qvplatform)

qv_fuzz_target(wide_time SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wide_time.cpp LIBS qvplatform)

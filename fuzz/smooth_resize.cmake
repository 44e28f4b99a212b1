qv_fuzz_target(smooth_resize SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/smooth_resize.cpp LIBS qvlib)

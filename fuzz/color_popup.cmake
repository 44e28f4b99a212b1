qv_fuzz_target(color_popup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/color_popup.cpp LIBS qvlib qvtesting)

qv_fuzz_target(page_template SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/page_template.cpp LIBS qvlib qvtesting)

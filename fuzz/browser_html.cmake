qv_fuzz_target(browser_html SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/browser_html.cpp LIBS qvtesting)

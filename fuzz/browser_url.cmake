qv_fuzz_target(browser_url SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/browser_url.cpp LIBS qvlib qvtesting)
target_include_directories(browser_url PRIVATE ${PROJECT_SOURCE_DIR})

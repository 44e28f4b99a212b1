qv_fuzz_target(escape_xml_chars SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/escape_xml_chars.cpp LIBS qvlib qvtesting)
target_include_directories(escape_xml_chars PRIVATE ${PROJECT_SOURCE_DIR})

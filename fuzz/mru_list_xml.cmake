find_package(LibXml2 REQUIRED)
qv_fuzz_target(mru_list_xml SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mru_list_xml.cpp LIBS qvlib qvtesting LibXml2::LibXml2)
target_include_directories(mru_list_xml PRIVATE ${PROJECT_SOURCE_DIR})

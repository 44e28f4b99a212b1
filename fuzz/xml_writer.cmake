find_package(LibXml2 REQUIRED)
qv_fuzz_target(xml_writer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_writer.cpp LIBS qvlib LibXml2::LibXml2)

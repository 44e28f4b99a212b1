qv_fuzz_target(xml_writer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_writer.cpp LIBS qvlib)

find_package(LibXml2)
if(LibXml2_FOUND)
  qv_benchmark(bench_xml_writer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_writer_bench.cpp LIBS qvlib LibXml2::LibXml2)
endif()

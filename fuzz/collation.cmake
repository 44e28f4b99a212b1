# CompareStringW and the language order over arbitrary UTF-16: a strict weak order on triples.
qv_fuzz_target(collation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/collation.cpp LIBS qvlib)

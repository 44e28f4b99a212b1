qv_fuzz_target(intelli_parser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/intelli_parser.cpp LIBS qvlib)
target_include_directories(intelli_parser PRIVATE ${PROJECT_SOURCE_DIR})

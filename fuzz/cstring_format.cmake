# Both formatters (printf conversions and message inserts) with fuzz-chosen formats and
# argument values, plus UTF-8 conversion of the format bytes.
qv_fuzz_target(cstring_format SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cstring_format.cpp LIBS qvplatform)

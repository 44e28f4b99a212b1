# Against std::regex and PCRE2's interpreter (16-bit units, as the library's own text).
pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
qv_benchmark(bench_reg_expression SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reg_expression_bench.cpp
             LIBS qvlib PkgConfig::PCRE2_16)

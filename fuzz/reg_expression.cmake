# Matching is checked against PCRE2's interpreter on 16-bit units.
pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
qv_fuzz_target(reg_expression SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reg_expression.cpp LIBS qvlib PkgConfig::PCRE2_16)
qv_fuzz_target(reg_expression_replace SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reg_expression_replace.cpp LIBS qvlib)

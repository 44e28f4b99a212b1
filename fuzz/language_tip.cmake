# GetLocale and the language tip text over arbitrary names.
qv_fuzz_target(language_tip SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/language_tip.cpp LIBS qvlib)

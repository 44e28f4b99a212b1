# Sorting locale names with QvLocaleNameLess beside one ICU collator's sort of the same names,
# and InitLanguageList with 1,000 languages.
find_package(ICU COMPONENTS uc i18n)
if(ICU_FOUND)
  qv_benchmark(bench_doc_lang_order SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/doc_lang_order_bench.cpp
               LIBS qvlib qvtesting ICU::uc ICU::i18n)
endif()

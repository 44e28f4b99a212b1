qv_fuzz_target(bitmap_button_images SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bitmap_button_images.cpp LIBS qvlib qvtesting)

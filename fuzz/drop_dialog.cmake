qv_fuzz_target(drop_dialog SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drop_dialog.cpp LIBS qvlib qvtesting)

# The dialog manager on large dialogs: creation from an in-memory template and a Tab round.
qv_benchmark(bench_dialog_manager SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dialog_manager_bench.cpp LIBS qvplatform qvtesting)

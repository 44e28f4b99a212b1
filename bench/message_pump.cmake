# The queue drain beside Qt 6's posted events, in the same run. Qt's side is a file of its own.
find_package(Qt6 COMPONENTS Core)
if(Qt6Core_FOUND)
  qv_benchmark(bench_message_pump
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_pump_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt_event_peer.cpp
               LIBS qvlib qvtesting Qt6::Core)
endif()

qv_fuzz_target(avi_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/avi_reader.cpp LIBS qvwin32)

# The seed clips' frames against FFmpeg's decoding of the same files (Debian libavformat and
# libavcodec), when they are installed.
pkg_check_modules(QV_FFMPEG QUIET IMPORTED_TARGET libavformat libavcodec libavutil)
if(QV_FFMPEG_FOUND)
  add_executable(avi_reader_ffmpeg_check ${CMAKE_CURRENT_SOURCE_DIR}/avi_reader_ffmpeg_check.cpp)
  target_link_libraries(avi_reader_ffmpeg_check PRIVATE qvwin32 PkgConfig::QV_FFMPEG)
  qv_warnings(avi_reader_ffmpeg_check)
  add_test(NAME avi_reader_ffmpeg_check
           COMMAND avi_reader_ffmpeg_check ${CMAKE_CURRENT_SOURCE_DIR}/corpus/avi_reader)
endif()

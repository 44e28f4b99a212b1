/*
 * Checks wide-character stdio and time formatting against exact results. Text is written through
 * the wide calls and read back from the scratch directory as raw bytes, so newline and code page
 * conversion show; the clock is pinned before it is formatted.
 */
#include "win32/crt_wide_streams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qvtest/crt.h"
#include "qvtest/files.h"
#include "support/platform_test.h"

namespace {

using CrtWideStreamsTest = PlatformTest;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(CrtWideStreamsTest, TextModeWritesCrLfAndAQuestionMarkForWhatTheCodePageLacks) {
    FILE* f = _wfopen(u"C:\\log.txt", u"wt");
    ASSERT_NE(f, nullptr);
    // The literal is split so that the following b is not taken as another hex digit of the
    // escape.
    EXPECT_EQ(fputws(u"a\n\r\x00E9\x4E2D" u"b\n", f), 0);
    _fclose_wide(f);
    EXPECT_EQ(ReadAll(qvtest::ScratchDirectory() + "/log.txt"), "a\r\n\r\xE9?b\r\n");
    // Binary mode writes line feeds as they are; "r+" opens without creating.
    f = _wfopen(u"C:\\log.txt", u"r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    fputws(u"\n", f);
    _fclose_wide(f);
    EXPECT_EQ(ReadAll(qvtest::ScratchDirectory() + "/log.txt"), "a\r\n\r\xE9?b\r\n\n");
    EXPECT_EQ(_wfopen(u"C:\\missing.txt", u"r+t"), nullptr);
    EXPECT_EQ(_wfopen(u"C:\\log.txt", u"x"), nullptr);
}

TEST_F(CrtWideStreamsTest, WcsftimeFormatsTheRuntimeLocalTime) {
    // The fields run year, month, weekday, day, so the first 5 is Friday and the second the day.
    SYSTEMTIME t{2021, 3, 5, 5, 9, 7, 3, 0};
    qvtest::SetRuntimeLocalTime(&t);
    std::tm now = _platform_localtime();
    WCHAR buffer[64];
    ASSERT_EQ(wcsftime(buffer, 64, u"%b %d, %Y %H:%M:%S", &now), 21u);
    EXPECT_EQ(std::u16string(buffer), u"Mar 05, 2021 09:07:03");
    EXPECT_EQ(wcsftime(buffer, 5, u"%Y-%m", &now), 0u);  // too small: nothing
}

}  // namespace

/*
 * Tests reading, setting, deleting and expanding environment variables, starting from the
 * platform's default set. Changes go in through SetEnvironmentVariableW or the qvtest helpers, and
 * the Win32 calls then read the same set of variables until ResetPlatform puts the defaults back.
 * The two reading calls count differently: GetEnvironmentVariableW leaves the terminator out on
 * success, while ExpandEnvironmentStringsW includes it.
 */
#include <string>

#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/environment.h"
#include "win32/error_codes.h"
#include "win32/kernel_strings.h"

namespace {

class EnvironmentTest : public PlatformTest {};

// Missing and empty variables both come back as an empty string, so tests that must tell them
// apart call GetEnvironmentVariableW directly.
std::u16string Variable(LPCWSTR name) {
    WCHAR buffer[512];
    DWORD n = GetEnvironmentVariableW(name, buffer, 512);
    return n ? std::u16string(buffer, n) : std::u16string();
}

}  // namespace

TEST_F(EnvironmentTest, StartsWithPlausibleDefaults) {
    EXPECT_EQ(Variable(u"SystemRoot"), u"C:\\WINDOWS");
    EXPECT_EQ(Variable(u"WINDIR"), u"C:\\WINDOWS");
    for (LPCWSTR name : {u"TEMP", u"TMP", u"USERPROFILE", u"ProgramFiles", u"APPDATA"})
        EXPECT_EQ(Variable(name).substr(0, 3), u"C:\\") << std::string(name, name + lstrlenW(name));
}

TEST_F(EnvironmentTest, GetReportsTheSizeNeededWhenTheBufferIsShort) {
    WCHAR buffer[11];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetEnvironmentVariableW(u"systemroot", buffer, 10), 11u);  // "C:\WINDOWS" + terminator
    // The fill character shows that the short call wrote nothing, not even a truncated value.
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetEnvironmentVariableW(u"systemroot", buffer, 11), 10u);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS");
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableW(u"QV_NOT_SET", buffer, 11), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
}

TEST_F(EnvironmentTest, SetReplacesAndNullValueDeletes) {
    ASSERT_TRUE(SetEnvironmentVariableW(u"QvMode", u"fast"));
    // Names ignore case, so this overwrites QvMode instead of adding a second variable.
    ASSERT_TRUE(SetEnvironmentVariableW(u"QVMODE", u"slow"));
    EXPECT_EQ(Variable(u"qvmode"), u"slow");
    ASSERT_TRUE(SetEnvironmentVariableW(u"QvMode", nullptr));
    EXPECT_EQ(GetEnvironmentVariableW(u"QvMode", nullptr, 0), 0u);
    EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SetEnvironmentVariableW(u"", u"x"));
    // An empty value exists: 0 units copied, but no error.
    ASSERT_TRUE(SetEnvironmentVariableW(u"QvEmpty", u""));
    WCHAR buffer[4] = {u'#'};
    // A non-zero error is planted first, so ERROR_SUCCESS below can only come from the call
    // itself.
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_EQ(GetEnvironmentVariableW(u"QvEmpty", buffer, 4), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(buffer[0], u'\0');
}

TEST_F(EnvironmentTest, ExpandsReferencesAsDocumented) {
    qvtest::SetEnvironmentVariable(u"A", u"1");
    qvtest::SetEnvironmentVariable(u"Bee", u"two");
    struct Case {
        std::u16string_view source;
        std::u16string_view expected;
    };
    // References are matched from left to right and a % is used once. In "%A%B%" the first pair
    // gives 1 and the last % has no partner, so "B%" stays. In "a%%A%" the adjacent pair encloses
    // no name and is copied whole, which leaves "A%" without an opening %.
    const Case cases[] = {
        {u"%SystemRoot%\\system32", u"C:\\WINDOWS\\system32"},
        {u"%systemroot%", u"C:\\WINDOWS"},
        {u"no references", u"no references"},
        {u"", u""},
        {u"%A%%BEE%", u"1two"},
        {u"[%A%]-[%bee%]", u"[1]-[two]"},
        {u"%UNKNOWN%\\x", u"%UNKNOWN%\\x"},
        {u"%UNKNOWN%%A%", u"%UNKNOWN%1"},  // an unknown reference's closing % opens nothing
        {u"100%", u"100%"},
        {u"%A", u"%A"},
        {u"%A%B%", u"1B%"},
        {u"%%", u"%%"},
        {u"a%%A%", u"a%%A%"},
        {u"%A%%", u"1%"},
    };
    for (const Case& c : cases) {
        std::u16string source(c.source);
        WCHAR buffer[128];
        DWORD n = ExpandEnvironmentStringsW(source.c_str(), buffer, 128);
        // The count includes the terminator, so the empty source returns 1.
        EXPECT_EQ(n, c.expected.size() + 1) << std::string(source.begin(), source.end());
        EXPECT_EQ(std::u16string_view(buffer), c.expected) << std::string(source.begin(), source.end());
    }
}

TEST_F(EnvironmentTest, ShortBufferGetsNothingButTheRequiredSize) {
    WCHAR buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // 10 units for the directory, 9 for "\system32" and 1 for the terminator make 20.
    const DWORD required = 20;  // "C:\WINDOWS\system32" and the terminator
    ASSERT_EQ(ExpandEnvironmentStringsW(u"%SystemRoot%\\system32", nullptr, 0), required);
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%SystemRoot%\\system32", buffer, required - 1), required);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(ExpandEnvironmentStringsW(u"%SystemRoot%\\system32", buffer, required), required);
    EXPECT_EQ(std::u16string(buffer), u"C:\\WINDOWS\\system32");
    EXPECT_EQ(ExpandEnvironmentStringsW(nullptr, buffer, 32), 0u);
}

TEST_F(EnvironmentTest, ResetRestoresTheDefaults) {
    // One default changed, one removed and one variable added: the reset has to undo each kind of
    // edit.
    qvtest::SetEnvironmentVariable(u"SystemRoot", u"D:\\Elsewhere");
    qvtest::RemoveEnvironmentVariable(u"TEMP");
    qvtest::SetEnvironmentVariable(u"QvExtra", u"1");
    qvtest::ResetPlatform();
    EXPECT_EQ(Variable(u"SystemRoot"), u"C:\\WINDOWS");
    EXPECT_NE(Variable(u"TEMP"), u"");
    EXPECT_EQ(GetEnvironmentVariableW(u"QvExtra", nullptr, 0), 0u);
}

/*
 * Checks the version that GetVersionExW and GetVersion report: the default, the values set through
 * qvtest::SetVersion, and failures that are forced or caused by a bad structure size. Both the
 * plain and the extended structure are used, and the caller must fill in the size field before a
 * query. The configured version and the forced failure are platform state that lasts across calls
 * until qvtest::ResetPlatform drops them.
 */
#include <string>

#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/version_info.h"

namespace {

class VersionTest : public PlatformTest {};

// The size field tells the call that the larger structure stands behind the pointer, which has to
// be cast to the plain type the function takes.
OSVERSIONINFOEXW QueryEx() {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    EXPECT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info)));
    return info;
}

}  // namespace

TEST_F(VersionTest, DefaultsToServicePack2OfVersion51) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 2");

    OSVERSIONINFOEXW ex = QueryEx();
    EXPECT_EQ(ex.wServicePackMajor, 2);
    EXPECT_EQ(ex.wServicePackMinor, 0);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
    EXPECT_EQ(GetVersion(), 0x0A280105u);  // build 2600 = 0xA28, minor 1, major 5
}

TEST_F(VersionTest, StructureSizeIsChecked) {
    // The plain structure has 276 bytes and the extended one 284. The list takes the sizes one
    // byte to either side of both, so a range check in place of an exact match would fail here.
    for (DWORD size : {0u, 1u, 275u, 277u, 283u, 285u, 4096u}) {
        OSVERSIONINFOEXW info{};
        info.dwOSVersionInfoSize = size;
        // Cleared on every round, so that the error read below cannot be left over from the round
        // before.
        SetLastError(0);
        EXPECT_FALSE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info))) << size;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << size;
        EXPECT_EQ(info.dwMajorVersion, 0u) << size;
    }
}

TEST_F(VersionTest, ReportsTheConfiguredVersion) {
    qvtest::SetVersion(4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS, u" A ");
    OSVERSIONINFOEXW ex = QueryEx();
    EXPECT_EQ(ex.dwMajorVersion, 4u);
    EXPECT_EQ(ex.dwMinorVersion, 10u);
    EXPECT_EQ(ex.dwBuildNumber, 2222u);
    EXPECT_EQ(ex.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(std::u16string(ex.szCSDVersion), u" A ");
    EXPECT_EQ(ex.wServicePackMajor, 0);
    // The non-NT platform sets the top bit.
    EXPECT_EQ(GetVersion(), 0x80000000u | (2222u << 16) | (10u << 8) | 4u);

    // The service pack number comes from the text. Two digits show that the whole number is read,
    // while " A " above holds none and gives 0.
    qvtest::SetVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, u"Service Pack 12");
    EXPECT_EQ(QueryEx().wServicePackMajor, 12);
    // An over-long text is cut to fit and stays terminated.
    qvtest::SetVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, std::u16string(300, u'x'));
    // The text field holds 128 characters including the terminator, which leaves 127 of the 300.
    EXPECT_EQ(std::u16string(QueryEx().szCSDVersion).size(), 127u);
}

TEST_F(VersionTest, QueryCanBeMadeToFailUntilReset) {
    qvtest::SetVersionQueryFailure(ERROR_ACCESS_DENIED);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Changes a second setting, so that the reset is seen to drop both: the query works again and
    // reports major version 5, not 10.
    qvtest::SetVersion(10, 0, 19045, VER_PLATFORM_WIN32_NT, u"");
    qvtest::ResetPlatform();
    EXPECT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
}

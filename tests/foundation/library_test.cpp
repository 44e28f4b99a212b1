#include "foundation/library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "qvtest/modules.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/detail/icon_object.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

using LibraryTest = PlatformTest;

TEST_F(LibraryTest, TheLoadedLibraryKnowsItsModule) {
    EXPECT_EQ(QvLibInitialize(), 0);
    HINSTANCE instance = QvGetInstanceHandle();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GetModuleHandleW(u"qvlib.dll"), instance);
    EXPECT_NE(FindResourceW(instance, MAKEINTRESOURCEW(IDS_E_FAIL / 16 + 1), RT_STRING), nullptr);
}

TEST_F(LibraryTest, ThePlainNameExportsAreInTheDynamicSymbolTable) {
    for (const char* name : {"QvLibInitialize", "QvGetInstanceHandle", "QvGetTraceDump", "QvAdjustRectToFitScreen"}) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
        EXPECT_NE(GetProcAddress(QvGetInstanceHandle(), name), nullptr) << name;
    }
}

TEST_F(LibraryTest, TheFrameworkFindsTheLibrarysStrings) {
    // The library registered itself as an extension module: a text loaded by id through the
    // framework comes from its string table.
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_E_UNEXPECTED));
    EXPECT_EQ(text, CString(u"An unexpected error occurred."));
}

TEST_F(LibraryTest, RightSideOfString) {
    EXPECT_EQ(QvGetRightSideOfString(IDS_ERROR_CODE_FORMAT, CString(u"\n")), CString(u"Code = %2!X!."));
    EXPECT_EQ(QvGetRightSideOfString(IDS_E_FAIL, CString(u"unspecified ")), CString(u"failure."));
    EXPECT_EQ(QvGetRightSideOfString(IDS_E_FAIL, CString(u"#")), CString(u"There was an unspecified failure."));
    EXPECT_TRUE(QvGetRightSideOfString(65000, CString(u"#")).IsEmpty());
}

TEST_F(LibraryTest, BrowserActivationCounterNeverGoesBelowZero) {
    ASSERT_EQ(QvIsBrowserBeingActivated(), 0);
    QvSetBrowserBeingActivated(FALSE);
    EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
    QvSetBrowserBeingActivated(TRUE);
    QvSetBrowserBeingActivated(TRUE);
    QvSetBrowserBeingActivated(FALSE);
    EXPECT_EQ(QvIsBrowserBeingActivated(), 1);
    QvSetBrowserBeingActivated(FALSE);
    EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
}

TEST_F(LibraryTest, CommonControlsVersion) {
    DWORD major = 99, minor = 99;
    EXPECT_EQ(QvGetComCtlVersion(major, minor), S_OK);
    EXPECT_EQ(major, 6u);
    EXPECT_EQ(minor, 0u);

    qvtest::RemoveFunction(u"comctl32.dll", "DllGetVersion");
    major = minor = 99;
    EXPECT_EQ(QvGetComCtlVersion(major, minor), S_OK);
    EXPECT_EQ(major, 4u);
    EXPECT_EQ(minor, 0u);

    qvtest::RemoveModule(u"comctl32.dll");
    major = minor = 99;
    EXPECT_EQ(QvGetComCtlVersion(major, minor), E_FAIL);
    EXPECT_EQ(major, 99u) << "outputs unchanged";
    EXPECT_EQ(minor, 99u);
}

TEST_F(LibraryTest, SmallIconsComeFromTheLibrary) {
    HICON icon = QvLoadSmallIcon(IDI_WARNING_SMALL);
    ASSERT_NE(icon, nullptr);
    auto image = win32::detail::GetIconObject(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    DestroyIcon(icon);
    EXPECT_EQ(QvLoadSmallIcon(12345), nullptr);
}

#include "foundation/registry_util.h"

#include <gtest/gtest.h>

#include <string>

#include "mfc/win_app.h"
#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/kernel.h"
#include "win32/registry.h"

namespace {

class RegistryUtilTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\QvTest", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, &disposition),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key);
        PlatformTest::TearDown();
    }
    void SetBytes(LPCWSTR name, DWORD type, const void* data, DWORD bytes) {
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    }
    void SetText(LPCWSTR name, DWORD type, const std::u16string& text) {
        SetBytes(name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    }
    bool KeyExists(LPCWSTR path) {
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
        RegCloseKey(k);
        return true;
    }
    HKEY key = nullptr;
};

}  // namespace

TEST_F(RegistryUtilTest, ReadsTextValuesAndNothingElse) {
    SetText(u"Plain", REG_SZ, u"hello");
    DWORD number = 7;
    SetBytes(u"Number", REG_DWORD, &number, sizeof number);
    SetText(u"", REG_SZ, u"default");
    EXPECT_EQ(QvGetRegValueString(key, u"Plain"), CString(u"hello"));
    EXPECT_TRUE(QvGetRegValueString(key, u"Number").IsEmpty()) << "a REG_DWORD yields empty text";
    EXPECT_TRUE(QvGetRegValueString(key, u"Missing").IsEmpty());
    EXPECT_EQ(QvGetRegValueString(key, 0u), CString(u"default")) << "id 0 names the default value";
    EXPECT_TRUE(QvRegValueExists(key, u"Number"));
    EXPECT_FALSE(QvRegValueExists(key, u"Missing"));
}

TEST_F(RegistryUtilTest, UnterminatedAndOddSizedTextIsCutAtItsSize) {
    const char16_t raw[] = u"abcdefXYZ";
    SetBytes(u"Unterminated", REG_SZ, raw, 3 * sizeof(WCHAR));  // "abc", no terminator
    SetBytes(u"Odd", REG_SZ, raw, 5);                          // two units and half a third
    SetBytes(u"Empty", REG_SZ, raw, 0);
    EXPECT_EQ(QvGetRegValueString(key, u"Unterminated"), CString(u"abc"));
    EXPECT_EQ(QvGetRegValueString(key, u"Odd"), CString(u"ab"));
    EXPECT_TRUE(QvGetRegValueString(key, u"Empty").IsEmpty());
}

TEST_F(RegistryUtilTest, ExpandsEnvironmentReferencesOfAnyLength) {
    SetEnvironmentVariableW(u"QV_DIR", u"D:\\Projects");
    SetText(u"Path", REG_EXPAND_SZ, u"%QV_DIR%\\Plant");
    EXPECT_EQ(QvGetRegValueString(key, u"Path"), CString(u"D:\\Projects\\Plant"));

    // An expansion longer than 259 units is read whole.
    std::u16string longValue(400, u'x');
    SetEnvironmentVariableW(u"QV_LONG", longValue.c_str());
    SetText(u"Long", REG_EXPAND_SZ, u"<%QV_LONG%>");
    CString expanded = QvGetRegValueString(key, u"Long");
    EXPECT_EQ(expanded.GetLength(), 402);
    EXPECT_EQ(expanded, CString((u"<" + longValue + u">").c_str()));

    SetText(u"Unknown", REG_EXPAND_SZ, u"%QV_NOT_SET%\\x");
    EXPECT_EQ(QvGetRegValueString(key, u"Unknown"), CString(u"%QV_NOT_SET%\\x"));
}

TEST_F(RegistryUtilTest, KeyDeleteRemovesTheWholeTree) {
    HKEY k = nullptr;
    DWORD d = 0;
    for (LPCWSTR path : {u"Tree\\A\\A1", u"Tree\\A\\A2\\Deep", u"Tree\\B", u"Keep"}) {
        ASSERT_EQ(RegCreateKeyExW(key, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, &d), ERROR_SUCCESS);
        RegCloseKey(k);
    }
    EXPECT_EQ(QvRegKeyDelete(key, u"Tree"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(u"Software\\QvTest\\Tree"));
    EXPECT_TRUE(KeyExists(u"Software\\QvTest\\Keep"));
    EXPECT_EQ(QvRegKeyDelete(key, u"Tree"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryUtilTest, KeyDeleteRefusesToNameTheParentItself) {
    HKEY k = nullptr;
    DWORD d = 0;
    ASSERT_EQ(RegCreateKeyExW(key, u"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, &d), ERROR_SUCCESS);
    RegCloseKey(k);
    EXPECT_EQ(QvRegKeyDelete(key, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(QvRegKeyDelete(key, u""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(QvAppRegKeyDelete(nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(KeyExists(u"Software\\QvTest\\Child"));
}

TEST_F(RegistryUtilTest, AppKeyDeleteWorksBelowTheApplicationKey) {
    CWinApp app(u"Plant Editor");
    app.SetRegistryKey(u"QvTest");
    ASSERT_TRUE(app.WriteProfileInt(u"Section", u"Value", 5));
    EXPECT_TRUE(KeyExists(u"Software\\QvTest\\Plant Editor\\Section"));
    EXPECT_EQ(QvAppRegKeyDelete(u"Section"), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(u"Software\\QvTest\\Plant Editor\\Section"));
    EXPECT_TRUE(KeyExists(u"Software\\QvTest\\Plant Editor"));
    EXPECT_EQ(app.GetProfileInt(u"Section", u"Value", -1), static_cast<UINT>(-1));
}

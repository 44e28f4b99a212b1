// ExtractIconW: the icon groups of a module file by place or by id, their count, and the
// answers for files that are not modules or hold no such icon.
#include <cstring>
#include <vector>

#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/detail/icon_object.h"
#include "win32/files.h"
#include "win32/icons.h"
#include "win32/shell.h"

namespace {

using Bytes = std::vector<BYTE>;

void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void PutDword(Bytes& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}

// One .res entry with numeric type and name.
void AddEntry(Bytes& res, WORD type, WORD name, const Bytes& data) {
    PutDword(res, static_cast<DWORD>(data.size()));
    PutDword(res, 32);
    for (WORD w : {WORD{0xFFFF}, type, WORD{0xFFFF}, name}) PutWord(res, w);
    PutDword(res, 0);
    PutWord(res, 0x1030);
    PutWord(res, 0x0409);
    PutDword(res, 0);
    PutDword(res, 0);
    res.insert(res.end(), data.begin(), data.end());
    while (res.size() % 4) res.push_back(0);
}

// A 32 x 32 opaque icon image of one colour.
Bytes IconImage(DWORD colour) {
    Bytes b;
    for (DWORD v : {40u, 32u, 64u}) PutDword(b, v);
    PutWord(b, 1);
    PutWord(b, 32);
    for (int i = 0; i < 6; ++i) PutDword(b, 0);
    for (int i = 0; i < 32 * 32; ++i) PutDword(b, colour);
    b.insert(b.end(), 4 * 32, 0);
    return b;
}

Bytes Group(WORD imageId, DWORD imageBytes) {
    Bytes b;
    PutWord(b, 0);
    PutWord(b, 1);
    PutWord(b, 1);
    for (BYTE v : {BYTE{32}, BYTE{32}, BYTE{0}, BYTE{0}}) b.push_back(v);
    PutWord(b, 1);
    PutWord(b, 32);
    PutDword(b, imageBytes);
    PutWord(b, imageId);
    return b;
}

constexpr DWORD kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class ExtractIconTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AddEntry(res_, 0, 0, {});
        const Bytes red = IconImage(kRed), blue = IconImage(kBlue);
        AddEntry(res_, 3, 1, red);
        AddEntry(res_, 3, 2, blue);
        AddEntry(res_, 14, 128, Group(1, static_cast<DWORD>(red.size())));
        AddEntry(res_, 14, 300, Group(2, static_cast<DWORD>(blue.size())));
        qvtest::SetHostResources(res_.data(), res_.size());
        qvtest::SetHostModuleFileName(kExe);
    }
    static DWORD Colour(HICON icon) {
        auto object = win32::detail::GetIconObject(icon);
        return object ? object->Pixel(5, 5) : 0;
    }
    static constexpr LPCWSTR kExe = u"C:\\Program Files\\Editor\\Editor.exe";
    Bytes res_;
};

TEST_F(ExtractIconTest, IconsComeByPlaceOrByIdAndTheCallerOwnsThem) {
    HICON second = ExtractIconW(nullptr, kExe, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Colour(second), kBlue);
    HICON again = ExtractIconW(nullptr, u"c:\\program files\\editor\\editor.exe", 1);
    EXPECT_NE(again, second);  // each call makes its own icon
    EXPECT_TRUE(DestroyIcon(second));
    EXPECT_TRUE(DestroyIcon(again));

    HICON first = ExtractIconW(nullptr, kExe, 0);
    EXPECT_EQ(Colour(first), kRed);
    DestroyIcon(first);
    HICON byId = ExtractIconW(nullptr, kExe, static_cast<UINT>(-300));
    EXPECT_EQ(Colour(byId), kBlue);
    DestroyIcon(byId);

    EXPECT_EQ(ExtractIconW(nullptr, kExe, static_cast<UINT>(-1)), reinterpret_cast<HICON>(2));
    EXPECT_EQ(ExtractIconW(nullptr, kExe, 2), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, kExe, static_cast<UINT>(-5)), nullptr);
}

TEST_F(ExtractIconTest, FilesThatAreNotModulesHaveNoIcons) {
    HANDLE f = CreateFileW(u"C:\\notes.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    EXPECT_EQ(ExtractIconW(nullptr, u"C:\\notes.txt", 0), reinterpret_cast<HICON>(1));
    EXPECT_EQ(ExtractIconW(nullptr, u"C:\\missing.exe", 0), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, u"", 0), nullptr);
}

}  // namespace

// ExtractIconW: the icon groups of a module file by place or by id, their count, and the
// answers for files that are not modules or hold no such icon.
#include <cstring>
#include <vector>

#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "support/bitmap_resources.h"
#include "support/platform_test.h"
#include "win32/detail/icon_object.h"
#include "win32/files.h"
#include "win32/icons.h"
#include "win32/shell.h"

namespace {

// Icons are taken out of a module whose resources are built in memory, and are told apart by the
// colour of one pixel. The fixture installs two single-colour images, each behind its own group,
// and gives the host module a file name, so that lookups by that path land on those resources. The
// tests then compare the colour of the icon they get, or the special handle value that stands for
// a count or a failure.
constexpr DWORD kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

class ExtractIconTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const testres::Bytes red = testres::IconImage(kRed), blue = testres::IconImage(kBlue);
        // Type 3 is an icon image and type 14 an icon group. The first argument of IconGroup
        // repeats the image's id, so group 128 leads to red and group 300 to blue.
        res_.AddOfType(3, 1, red)
            .AddOfType(3, 2, blue)
            .AddOfType(14, 128, testres::IconGroup(1, static_cast<DWORD>(red.size())))
            .AddOfType(14, 300, testres::IconGroup(2, static_cast<DWORD>(blue.size())))
            .Install();
        qvtest::SetHostModuleFileName(kExe);
    }
    static DWORD Colour(HICON icon) {
        // A handle without an icon object gives 0, which equals neither test colour.
        auto object = win32::detail::GetIconObject(icon);
        return object ? object->Pixel(5, 5) : 0;
    }
    static constexpr LPCWSTR kExe = u"C:\\Program Files\\Editor\\Editor.exe";
    testres::BitmapResources res_;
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
    // A negative index is a group id with its sign turned: -300 finds group 300, the same blue
    // icon as place 1.
    HICON byId = ExtractIconW(nullptr, kExe, static_cast<UINT>(-300));
    EXPECT_EQ(Colour(byId), kBlue);
    DestroyIcon(byId);

    // -1 asks for the number of groups instead of id 1, and the answer 2 is a count dressed as a
    // handle, not an icon to destroy. Place 2 is one past the end, and no group has id 5.
    EXPECT_EQ(ExtractIconW(nullptr, kExe, static_cast<UINT>(-1)), reinterpret_cast<HICON>(2));
    EXPECT_EQ(ExtractIconW(nullptr, kExe, 2), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, kExe, static_cast<UINT>(-5)), nullptr);
}

TEST_F(ExtractIconTest, FilesThatAreNotModulesHaveNoIcons) {
    HANDLE f = CreateFileW(u"C:\\notes.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    // The value 1 marks a file that exists but is no module; a missing, null or empty path gives
    // null.
    EXPECT_EQ(ExtractIconW(nullptr, u"C:\\notes.txt", 0), reinterpret_cast<HICON>(1));
    EXPECT_EQ(ExtractIconW(nullptr, u"C:\\missing.exe", 0), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, u"", 0), nullptr);
}

}  // namespace

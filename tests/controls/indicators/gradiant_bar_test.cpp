// The gradient bar: its rows as exact pixels, the caption set by WM_SETTEXT (which leaves the
// window text and does not repaint), the bold caption font, and the objects its window class
// makes and deletes.
#include "controls/indicators/gradiant_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/library.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Checks the row colours as plain values first, then uses the same function as the reference for
// the pixels of a live bar. The fixture registers the window class, makes a parent and a bar of
// 200 by 8 pixels, and Object finds the C++ object behind that window. The last test instead
// attaches a local bar object to an existing static, which shows the font choice and the lifetime
// of a bar that the class did not make.
TEST(GradientRows, RunFromTheEdgeColourToTheCentreColour) {
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF amber = RGB(200, 100, 0);
    struct Case {
        const char* name;
        int height;
        int width;
        bool palette;
        std::vector<COLORREF> rows;
    };
    // The centre is row height / 2 and the other rows mirror around the middle. With 8 rows there
    // are 4 steps: red rises by 200 / 4 = 50 a row, and blue falls by 255 * 1 / 4 = 63 after
    // truncation, which gives 192 in row 1. Rows 5 to 7 repeat rows 2 to 0. With the width of 100
    // as divisor, row 1 gets 200 / 100 = 2 for red and 255 - 2 = 253 for blue.
    const Case cases[] = {
        {"eight rows",
         8,
         50,
         false,
         {blue, RGB(50, 25, 192), RGB(100, 50, 128), RGB(150, 75, 64), amber, RGB(100, 50, 128), RGB(50, 25, 192), blue}},
        {"three rows", 3, 50, false, {blue, amber, blue}},
        {"two rows", 2, 50, false, {blue, amber}},
        {"one row", 1, 50, false, {amber}},
        {"none", 0, 50, false, {}},
        // On a palette device the steps divide by the width: 8 rows over 100 pixels barely move.
        {"palette device", 8, 100, true, {blue, RGB(2, 1, 253), RGB(4, 2, 250), RGB(6, 3, 248), amber, RGB(4, 2, 250),
                                           RGB(2, 1, 253), blue}},
        // No width on a palette device: only the edges and the centre are set.
        {"palette device without width", 6, 0, true, {blue, blue, blue, amber, blue, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvGradientRows(c.height, c.width, c.palette, amber, blue), c.rows);
    }
}

class GradiantBarTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        ASSERT_EQ(std::u16string(AF_CGradiantBar::RegisterClassW()), u"AF_CGradiantBar");
        // A second registration only answers the name.
        ASSERT_NE(AF_CGradiantBar::RegisterClassW(), nullptr);
        parent = ::CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 40, 40, 300, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        bar = ::CreateWindowExW(0, u"AF_CGradiantBar", u"Window text", WS_CHILD | WS_VISIBLE, 0, 0, 200, 8, parent,
                                nullptr, QvGetInstanceHandle(), nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp has failed, so the parent may still be null
        // here.
        if (::IsWindow(parent)) ::DestroyWindow(parent);
        AF_CGradiantBar::UnregisterClassW();
        PlatformTest::TearDown();
    }
    // FromHandlePermanent finds only objects attached to a window and makes no temporary wrapper,
    // so a null result means that the class made no bar object.
    AF_CGradiantBar* Object() { return dynamic_cast<AF_CGradiantBar*>(CWnd::FromHandlePermanent(bar)); }
    HWND parent = nullptr;
    HWND bar = nullptr;
};

TEST_F(GradiantBarTest, TheClassMakesAnObjectThatPaintsExactRowsAndGoesWithItsWindow) {
    AF_CGradiantBar* object = Object();
    ASSERT_NE(object, nullptr);
    WORD value = 0;
    EXPECT_TRUE(AF_CGradiantBar::_qvregmap.Lookup(object, value));
    EXPECT_EQ(value, 1);
    object->SetGradiantBkFrom(RGB(200, 100, 0));
    object->SetGradiantBkTo(RGB(0, 0, 255));
    ::InvalidateRect(bar, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    const qvtest::Image shot = qvtest::CaptureWindow(bar, true);
    // The window is 8 rows high, and the expected rows are those of a device without a palette.
    // The left edge, the middle and the right edge are sampled to show that a row has one colour
    // across its width.
    const std::vector<COLORREF> rows = QvGradientRows(8, 200, false, RGB(200, 100, 0), RGB(0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x : {0, 100, 199}) EXPECT_EQ(shot.At(x, y), rows[static_cast<std::size_t>(y)]) << x << "," << y;
    ::DestroyWindow(bar);
    EXPECT_TRUE(AF_CGradiantBar::_qvregmap.IsEmpty());
}

TEST_F(GradiantBarTest, SetTextChangesOnlyTheCaptionAndANullTextEmptiesIt) {
    AF_CGradiantBar* object = Object();
    ASSERT_NE(object, nullptr);
    // The first painting must be over before the text is set; otherwise its update region would
    // still be there and the check for no repaint would fail.
    qvtest::PumpUntilIdle();
    EXPECT_EQ(::SendMessageW(bar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Display")), TRUE);
    EXPECT_EQ(object->GetCaption(), CString(u"Display"));
    WCHAR text[32] = {};
    ::GetWindowTextW(bar, text, 32);
    EXPECT_EQ(std::u16string(text), u"Window text");
    EXPECT_FALSE(::GetUpdateRect(bar, nullptr, FALSE));  // no repaint
    EXPECT_EQ(::SendMessageW(bar, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(object->GetCaption(), CString());
}

// A bar subclassing a static, as the options dialog's caption: the static keeps a font.
TEST_F(GradiantBarTest, TheCaptionIsBoldInTheBarsOwnFontAndPlainInTheParents) {
    HWND staticBar = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 20, 200, 20, parent, nullptr,
                                       nullptr, nullptr);
    AF_CGradiantBar member;
    ASSERT_TRUE(member.SubclassWindow(staticBar));
    ::SendMessageW(staticBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"IIIIIIII"));
    auto ink = [&]() {
        ::InvalidateRect(staticBar, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        const qvtest::Image shot = qvtest::CaptureWindow(staticBar, true);
        int n = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) n += shot.At(x, y) == GetSysColor(COLOR_CAPTIONTEXT);
        return n;
    };
    ::SendMessageW(parent, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // The static has no font of its own yet, so this run uses the parent's. It has to come before
    // the WM_SETFONT to the static, after which the bold caption is drawn.
    const int plain = ink();
    ::SendMessageW(staticBar, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    const int bold = ink();
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);
    // Not made by the class: the object outlives its window.
    ::DestroyWindow(staticBar);
    // PLookup answers null for an absent key, so the check also holds if the map has other
    // entries.
    EXPECT_TRUE(AF_CGradiantBar::_qvregmap.IsEmpty() || !AF_CGradiantBar::_qvregmap.PLookup(&member));
}

}  // namespace

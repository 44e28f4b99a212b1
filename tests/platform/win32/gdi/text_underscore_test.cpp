// Underscores in the user-interface fonts: the glyph sits at or under the descent, and text
// output must show it wherever no clip cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace {

constexpr COLORREF kInk = RGB(0, 0, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);

struct FontCase {
    const char* name;
    LONG height;  // 0: the stock DEFAULT_GUI_FONT
    const char16_t* face;
};

// The tooltip's 10-point cell-height font, the dialog font and the stock GUI font (8 points
// at 96 dpi).
const FontCase kFonts[] = {
    {"tooltip cell 13", 13, u""},
    {"dialog -11", -11, u"MS Shell Dlg"},
    {"default GUI", 0, u""},
};

class TextUnderscoreTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(120, 50, kPaper);
    }
    void TearDown() override {
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        PlatformTest::TearDown();
    }
    HFONT MakeFont(const FontCase& c) {
        if (c.height == 0) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW lf{};
        lf.lfHeight = c.height;
        lf.lfPitchAndFamily = FF_SWISS;
        std::u16string face = c.face;
        face.copy(lf.lfFaceName, face.size());
        owned = CreateFontIndirectW(&lf);
        return owned;
    }
    // The longest run of ink in one row at or below `top`, within columns [left, right).
    int LongestInkRunBelow(int top, int left, int right) const {
        int best = 0;
        for (int y = top; y < canvas.height; ++y) {
            int run = 0;
            for (int x = left; x < right; ++x) {
                run = canvas.Pixel(x, y) == kInk ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }
    bool InkBelow(int top) const {
        for (int y = top; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (canvas.Pixel(x, y) == kInk) return true;
        return false;
    }
    qvtest::Canvas canvas;
    HFONT owned = nullptr;
};

TEST_F(TextUnderscoreTest, UnderscoreShowsInTheInterfaceFonts) {
    for (const FontCase& c : kFonts) {
        SCOPED_TRACE(c.name);
        HFONT font = MakeFont(c);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        RECT all{0, 0, canvas.width, canvas.height};
        HBRUSH white = CreateSolidBrush(kPaper);
        FillRect(canvas.dc, &all, white);
        DeleteObject(white);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
        SIZE a{}, aUnder{};
        GetTextExtentPoint32W(canvas.dc, u"A", 1, &a);
        GetTextExtentPoint32W(canvas.dc, u"A_", 2, &aUnder);
        const int x0 = 10, y0 = 10;
        const int underWidth = aUnder.cx - a.cx;
        ASSERT_GT(underWidth, 2);

        SetTextColor(canvas.dc, kInk);
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SetBkMode(canvas.dc, mode);
            SetBkColor(canvas.dc, RGB(255, 255, 0));
            ASSERT_TRUE(TextOutW(canvas.dc, x0, y0, u"A_B", 3));
            // A and B stand on the baseline: ink under it between them is the underscore,
            // and it runs most of the underscore's advance.
            EXPECT_GE(LongestInkRunBelow(y0 + tm.tmAscent, x0 + a.cx - 1, x0 + aUnder.cx + 1), underWidth - 2)
                << (mode == OPAQUE ? "opaque" : "transparent");
        }

        // A clip at the cell's bottom is the one thing that cuts it.
        FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(canvas.dc, TRANSPARENT);
        RECT cell{x0, y0, x0 + 100, y0 + tm.tmHeight};
        ExtTextOutW(canvas.dc, x0, y0, ETO_CLIPPED, &cell, u"A_B", 3, nullptr);
        EXPECT_FALSE(InkBelow(y0 + tm.tmHeight));
        SelectObject(canvas.dc, old);
        if (owned) DeleteObject(owned);
        owned = nullptr;
    }
}

// The tooltip draws its text with DT_NOCLIP in a client a few pixels taller than the cell.
TEST_F(TextUnderscoreTest, NoClipDrawTextShowsTheUnderscoreOfACellHeightFont) {
    HFONT font = MakeFont(kFonts[0]);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13) << "a positive height asks for the cell";
    SetTextColor(canvas.dc, kInk);
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT r{10, 10, 110, 10 + tm.tmHeight};
    DrawTextW(canvas.dc, u"Motor_Run", -1, &r, DT_NOCLIP | DT_NOPREFIX | DT_SINGLELINE);
    EXPECT_GT(LongestInkRunBelow(10 + tm.tmAscent, 10, 110), 3);
    SelectObject(canvas.dc, old);
    DeleteObject(owned);
    owned = nullptr;
}

}  // namespace

// GrayString: text and output callbacks greyed in a checkerboard, in the brush's colour;
// device escapes on the display and on printer pages.
#include <string>

#include "platform/win32/gdi/gdi_test_support.h"
#include "win32/icon_drawing.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 100);

struct Counts {
    int ink = 0;
    int other = 0;
    bool adjacent = false;  // two inked pixels side by side
};

Counts Count(const qvtest::Canvas& c) {
    Counts n;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const COLORREF p = c.Pixel(x, y);
            if (p == kInk) {
                ++n.ink;
                if (x > 0 && c.Pixel(x - 1, y) == kInk) n.adjacent = true;
            } else if (p != kWhite) {
                ++n.other;
            }
        }
    return n;
}

BOOL Block(HDC hdc, LPARAM, int) {
    RECT r{0, 0, 8, 8};
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
}
BOOL Refuse(HDC hdc, LPARAM data, int count) {
    Block(hdc, data, count);
    return FALSE;
}

TEST_F(GdiTest, GrayStringDrawsEveryOtherPixelOfTheTextInTheBrush) {
    HBRUSH ink = CreateSolidBrush(kInk);
    const std::u16string text = u"WWW";
    ASSERT_TRUE(GrayStringW(dc, ink, nullptr, reinterpret_cast<LPARAM>(text.c_str()), 0, 2, 2, 0, 0));
    const Counts greyed = Count(canvas);
    EXPECT_GT(greyed.ink, 5);
    EXPECT_EQ(greyed.other, 0);        // only the brush, no text colour
    EXPECT_FALSE(greyed.adjacent);     // a checkerboard
    EXPECT_EQ(Px(0, 0), kWhite);       // the background is kept

    // An output function's image: an 8 x 8 block becomes 32 pixels of a checkerboard.
    qvtest::Canvas block = qvtest::CreateCanvas(16, 16);
    ASSERT_TRUE(GrayStringW(block.dc, ink, &Block, 0, 0, 4, 4, 8, 8));
    EXPECT_EQ(Count(block).ink, 32);
    EXPECT_FALSE(Count(block).adjacent);
    EXPECT_EQ(block.Pixel(3, 4), kWhite);

    // A refusing function fails the call, unless the count is -1: then it is drawn ungreyed.
    qvtest::Canvas refused = qvtest::CreateCanvas(16, 16);
    EXPECT_FALSE(GrayStringW(refused.dc, ink, &Refuse, 0, 5, 0, 0, 8, 8));
    EXPECT_EQ(Count(refused).ink, 0);
    EXPECT_TRUE(GrayStringW(refused.dc, ink, &Refuse, 0, -1, 0, 0, 8, 8));
    EXPECT_EQ(Count(refused).ink, 64);

    // With a function the size must be given; a null brush greys in the window-text colour.
    EXPECT_FALSE(GrayStringW(dc, ink, &Block, 0, 0, 0, 0, 0, 8));
    qvtest::SetSysColor(COLOR_WINDOWTEXT, kInk);
    qvtest::Canvas plain = qvtest::CreateCanvas(16, 16);
    EXPECT_TRUE(GrayStringW(plain.dc, nullptr, &Block, 0, 0, 0, 0, 8, 8));
    EXPECT_EQ(Count(plain).ink, 32);
    EXPECT_FALSE(GrayStringW(nullptr, ink, &Block, 0, 0, 0, 0, 8, 8));
    DeleteObject(ink);
}

TEST_F(GdiTest, EscapesAreQueriedAndRecorded) {
    HDC printer = qvtest::CreatePrinterDC(120, 80);
    int query = GETPHYSPAGESIZE;
    const auto* in = reinterpret_cast<LPCSTR>(&query);
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof(query), in, nullptr), 0);
    EXPECT_EQ(Escape(printer, QUERYESCSUPPORT, sizeof(query), in, nullptr), 1);
    POINT page{};
    EXPECT_EQ(Escape(printer, GETPHYSPAGESIZE, 0, nullptr, &page), 1);
    EXPECT_EQ(page.x, 120);
    EXPECT_EQ(page.y, 80);
    EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(Escape(printer, 4242, 0, nullptr, nullptr), 0);
    EXPECT_EQ(Escape(printer, QUERYESCSUPPORT, 2, in, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(nullptr, QUERYESCSUPPORT, sizeof(query), in, nullptr), SP_ERROR);
    qvtest::StartRecording(printer);
    Escape(printer, 4242, 3, nullptr, nullptr);
    const auto records = qvtest::FindRecords(printer, "Escape");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].args, (std::vector<std::int64_t>{4242, 3}));
    DeleteDC(printer);
}

}  // namespace

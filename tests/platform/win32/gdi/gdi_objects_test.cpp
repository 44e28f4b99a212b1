/*
 * Follows GDI handles through their life: creation, description, selection into a context,
 * deletion, and refusal when the object table is full. The rule running through the tests is that
 * an object can be deleted only when no context has it selected, and that a deleted handle is
 * refused from then on. Context state is covered as well, by saved levels, system colours and the
 * recording of drawing calls. Most tests use the fixture's canvas and its context; some add a
 * memory context or lower the object limit.
 */
#include "platform/win32/gdi/gdi_test_support.h"

#include <vector>

#include "qvtest/limits.h"

TEST_F(GdiTest, StockObjectsAreStableAndCannotBeDeleted) {
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), OBJ_PAL);
    EXPECT_FALSE(DeleteObject(white));
    // Reading the brush back after the refused deletion shows that it is still intact.
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(white, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    // Index 9 is a gap in the numbering of stock objects.
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(GdiTest, ObjectDescriptionsRoundTrip) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(GetObjectW(pen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(9, 9, 9));
    LOGBRUSH lb{};
    GetObjectW(hatch, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    HBITMAP mono = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm{};
    GetObjectW(mono, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // 17 one-bit pixels need 3 bytes, and rounding up to a 16-bit word makes 4.
    EXPECT_EQ(bm.bmWidthBytes, 4);  // word-aligned rows
    // With a null buffer GetObjectW returns the size the caller has to provide.
    EXPECT_EQ(GetObjectW(mono, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    DIBSECTION ds{};
    // The buffer size selects the answer: a DIB section fills the whole DIBSECTION when there is
    // room for it, including the header it was made from.
    ASSERT_EQ(GetObjectW(canvas.bitmap, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBits, canvas.bits);
    // A negative height means the rows are stored top down, so bits[0] is the top left pixel.
    EXPECT_EQ(ds.dsBmih.biHeight, -32);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
}

TEST_F(GdiTest, SelectedObjectsCannotBeDeletedUntilDeselected) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // SelectObject returns the object it replaces, which for a new context is the stock black pen.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
    // Selecting the old pen back releases the new one; only then does DeleteObject succeed.
    EXPECT_EQ(SelectObject(dc, old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    // Stale handles fail everywhere without harm.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    LOGPEN lp{};
    EXPECT_EQ(GetObjectW(pen, sizeof(lp), &lp), 0);
    EXPECT_FALSE(DeleteObject(canvas.bitmap));  // selected into the canvas
}

TEST_F(GdiTest, MemoryContextStartsWithMonochromeBitmap) {
    HDC mem = CreateCompatibleDC(nullptr);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GetObjectType(mem), OBJ_MEMDC);
    HBITMAP current = static_cast<HBITMAP>(GetCurrentObject(mem, OBJ_BITMAP));
    BITMAP bm{};
    GetObjectW(current, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A bitmap compatible with it is monochrome too; one compatible with the canvas is colour.
    HBITMAP a = CreateCompatibleBitmap(mem, 4, 4);
    // The context passed in decides the format through the bitmap it holds: one bit per pixel for
    // mem, 32 for the canvas.
    HBITMAP b = CreateCompatibleBitmap(dc, 4, 4);
    GetObjectW(a, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    GetObjectW(b, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A bitmap lives in one context at a time.
    EXPECT_EQ(SelectObject(mem, canvas.bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(mem));
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT);
}

TEST_F(GdiTest, SaveAndRestoreKeepStateAndObjects) {
    SetTextColor(dc, RGB(1, 1, 1));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // SaveDC returns the depth of the saved stack, so the first level is 1 and the next is 2.
    EXPECT_EQ(SaveDC(dc), 1);
    SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    SetROP2(dc, R2_XORPEN);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(3, 3, 3));
    // A negative argument counts back from the newest level. This pops level 2, saved while the
    // text colour was 2,2,2.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    // A positive argument names a level outright. Level 1 was saved before the red brush, the
    // colour 2,2,2 and the XOR mode were set, so all three are undone.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(RestoreDC(dc, 1));  // that level is gone
    // This succeeds only because restoring took the red brush out of the context.
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(GdiTest, SysColorsFollowTheClassicSchemeAndReset) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_FALSE(DeleteObject(face));
    qvtest::SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    RECT r{0, 0, 2, 2};
    // The brush was fetched before the colour changed, yet it paints the new one: a system brush
    // follows the colour table instead of keeping the colour it had.
    FillRect(dc, &r, face);
    EXPECT_EQ(Px(1, 1), RGB(1, 2, 3));
    qvtest::ResetPlatform();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
}

TEST_F(GdiTest, RecordingKeepsOperationsAndState) {
    qvtest::StartRecording(dc);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(dc, pen);
    SetTextColor(dc, RGB(7, 7, 7));
    Rectangle(dc, 1, 2, 10, 12);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 5);
    auto rects = qvtest::FindRecords(dc, "Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    // Arguments are recorded in the order of the call, here left, top, right, bottom.
    EXPECT_EQ(rects[0].args, (std::vector<std::int64_t>{1, 2, 10, 12}));
    // Each record also holds the pen and text colour in force when the call was made.
    EXPECT_EQ(rects[0].pen, pen);
    EXPECT_EQ(rects[0].textColor, RGB(7, 7, 7));
    ASSERT_EQ(qvtest::FindRecords(dc, "LineTo").size(), 1u);
    qvtest::StopRecording(dc);
    LineTo(dc, 6, 6);
    // Stopping keeps the records already gathered; the count stays 1 because the second line came
    // afterwards.
    EXPECT_EQ(qvtest::FindRecords(dc, "LineTo").size(), 1u);
}

TEST_F(GdiTest, AFullObjectTableRefusesCreationAndEveryHandleKeepsItsObject) {
    qvtest::SetGdiObjectLimit(300);
    std::vector<HBRUSH> brushes;
    for (;;) {
        // The colour is the brush's index in the vector, so each handle can later be matched to
        // its own object.
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(brushes.size()));
        if (!b) break;
        brushes.push_back(b);
        // Ends the test if the limit is not enforced; otherwise the loop would have no end.
        ASSERT_LE(brushes.size(), 300u);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // Up to 49 of the 300 places may already be taken, so the exact number of brushes is left
    // open.
    EXPECT_GT(brushes.size(), 250u);  // whatever the fixture holds counts too
    // Every kind is refused alike; stock objects stay at hand.
    SetLastError(0);
    // The last error was cleared just before, so the code checked next must come from this refusal
    // and not from the loop.
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(CreateRectRgn(0, 0, 1, 1), nullptr);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 1, nullptr), nullptr);
    EXPECT_EQ(GetObjectType(GetStockObject(LTGRAY_BRUSH)), OBJ_BRUSH);
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectW(brushes[i], sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbColor, static_cast<COLORREF>(i));
    }
    // Freeing one makes room for one.
    ASSERT_TRUE(DeleteObject(brushes[3]));
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(region, nullptr);
    // Even if the new region takes over the freed place, the old brush handle must not come to
    // mean the region.
    EXPECT_EQ(GetObjectType(brushes[3]), 0u);
    EXPECT_EQ(GetObjectType(region), OBJ_REGION);
    // The region used the one place that was freed, so the table is full again.
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
}

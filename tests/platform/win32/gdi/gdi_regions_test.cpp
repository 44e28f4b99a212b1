/*
 * Checks region arithmetic first, then how regions limit what a context draws. Regions are tested
 * through sample points, bounding boxes and the type code each call returns; clips are tested by
 * painting more than the clip covers and looking at pixels on either side of its edge. The last
 * test goes below the public calls and builds a context directly on a surface, with an origin and
 * a visible region of its own.
 */
#include "platform/win32/gdi/gdi_test_support.h"
#include "win32/detail/dc_object.h"

TEST_F(GdiTest, CombineRegionsInEveryMode) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so the destination is created empty beforehand.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int type;
        POINT in, out;
    };
    // The squares 0..10 and 5..15 overlap in 5..10. Point 7,7 lies in both, 2,2 only in a, 12,12
    // only in b, and 12,2 in neither although it is within the bounding box of the union.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {2, 2}, {12, 12}},
        {RGN_COPY, SIMPLEREGION, {7, 7}, {12, 12}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.type) << c.mode;
        EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
    }
    CombineRgn(d, a, b, RGN_AND);
    RECT box{};
    EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_FALSE(PtInRegion(d, 10, 7));  // right edge excluded
    // Equal regions built differently compare equal.
    HRGN e = CreateRectRgn(5, 5, 10, 10);
    EXPECT_TRUE(EqualRgn(d, e));
    // Moved one pixel right, e covers 6..11 and no longer matches d.
    EXPECT_EQ(OffsetRgn(e, 1, 0), SIMPLEREGION);
    EXPECT_FALSE(EqualRgn(d, e));
    HRGN u = CreateRectRgn(0, 0, 0, 0);
    // Two halves that meet at x = 5 must compare equal to the single square a: equality is about
    // the area covered, not the pieces it was built from.
    CombineRgn(u, CreateRectRgn(0, 0, 5, 10), CreateRectRgn(5, 0, 10, 10), RGN_OR);
    EXPECT_TRUE(EqualRgn(u, a));
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    // q shares just the pixel 9,9 with a, which is enough to count as overlapping.
    RECT q{9, 9, 20, 20};
    EXPECT_TRUE(RectInRegion(a, &q));
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), ERROR);  // stale source
}

TEST_F(GdiTest, ClipRegionsLimitDrawing) {
    HRGN clip = CreateRectRgn(4, 4, 8, 8);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    DeleteObject(clip);  // the context keeps a copy
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 32, 32, PATCOPY);
    EXPECT_EQ(Px(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(Px(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(Px(3, 5), RGB(255, 255, 255));
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.right, 8);
    // Excluding a rectangle makes it complex; SaveDC/RestoreDC bring the old clip back.
    SaveDC(dc);
    // This cuts the single pixel 5,5 out of the clip. The white fill that follows skips it, so it
    // stays black while 4,4 turns white.
    EXPECT_EQ(ExcludeClipRect(dc, 5, 5, 6, 6), COMPLEXREGION);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, 32, 32, PATCOPY);
    EXPECT_EQ(Px(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(Px(4, 4), RGB(255, 255, 255));
    RestoreDC(dc, -1);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // GetClipRgn copies into a region that must already exist. It returns 1 when a clip is set and
    // 0 when there is none.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, out), 1);
    EXPECT_TRUE(PtInRegion(out, 5, 5));
    // Removing the clip region.
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(dc, out), 0);
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 2, 2), SIMPLEREGION);
    EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);  // outside the clip
}

TEST_F(GdiTest, SurfaceContextsDrawAtTheirOriginInsideTheDeviceClip) {
    auto surface = std::make_shared<win32::detail::Surface>(20, 20);
    // The visible region is given in surface coordinates, not relative to the context's origin.
    win32::detail::Region visible = win32::detail::Region::FromRect(RECT{5, 5, 15, 15});
    HDC wdc = win32::detail::CreateSurfaceDC(surface, POINT{5, 5}, visible);
    ASSERT_NE(wdc, nullptr);
    EXPECT_EQ(GetObjectType(wdc), OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(wdc, HORZRES), 20);
    SelectObject(wdc, GetStockObject(WHITE_BRUSH));
    // With the origin at 5,5 this covers 0..25 of the surface, more than all of it; only the
    // visible part 5..15 may change.
    PatBlt(wdc, -5, -5, 30, 30, PATCOPY);
    EXPECT_EQ(surface->Get(5, 5), 0xFFFFFFu);
    EXPECT_EQ(surface->Get(14, 14), 0xFFFFFFu);
    EXPECT_EQ(surface->Get(15, 15), 0u);
    EXPECT_EQ(surface->Get(4, 4), 0u);
    SetPixel(wdc, 0, 0, RGB(255, 0, 0));
    // Surface pixels hold red in the high byte, the reverse of a COLORREF, where RGB(255, 0, 0) is
    // 0x0000FF.
    EXPECT_EQ(surface->Get(5, 5), 0xFF0000u);
    // Moving the context (a window move) moves its output.
    win32::detail::SetSurfaceDCGeometry(wdc, POINT{0, 0}, std::nullopt);
    // Surface point 0,0 lay outside the earlier visible region. That it can now be drawn shows
    // that passing nullopt does not keep the old limit.
    SetPixel(wdc, 0, 0, RGB(0, 255, 0));
    EXPECT_EQ(surface->Get(0, 0), 0x00FF00u);
    EXPECT_TRUE(DeleteDC(wdc));
}

/*
 * Draws bevels, buttons, gradients and blended transfers on the fixture's white canvas, then reads
 * single pixels back through Px. A pixel that is still white shows that a call left it alone, so
 * several checks probe just outside the drawn area or where no paint should land. The transfer
 * tests also build a small source canvas of their own and set its pixels before copying.
 */
#include "platform/win32/gdi/gdi_test_support.h"
#include "win32/modules.h"

TEST_F(GdiTest, DrawEdgeUsesTheClassic3DColours) {
    RECT r{0, 0, 10, 10};
    // BF_ADJUST shrinks r to what lies inside the two-pixel bevel, so 0..10 becomes 2..8, as
    // checked below.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(Px(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Px(0, 8), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Px(9, 0), GetSysColor(COLOR_3DDKSHADOW));  // the corner belongs to the dark side
    EXPECT_EQ(Px(9, 9), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Px(1, 1), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(Px(8, 8), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Px(5, 5), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 8);
    RECT s{12, 0, 20, 8};
    // Without BF_ADJUST and BF_MIDDLE only the two rings are painted. Sunken swaps the roles: the
    // shadow colours now lie at the top left and the light ones at the bottom right.
    DrawEdge(dc, &s, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(Px(12, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(Px(19, 7), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(Px(13, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(Px(18, 6), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Px(15, 4), RGB(255, 255, 255));  // no BF_MIDDLE
}

TEST_F(GdiTest, FrameControlsDrawButtonsAndBoxes) {
    RECT push{0, 0, 12, 10};
    DrawFrameControl(dc, &push, DFC_BUTTON, DFCS_BUTTONPUSH);
    EXPECT_EQ(Px(5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Px(11, 9), GetSysColor(COLOR_3DDKSHADOW));
    RECT box{14, 0, 27, 13};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(Px(14, 0), GetSysColor(COLOR_3DSHADOW));
    // The 13-pixel box less a two-pixel border on each side leaves x 16..24 and y 2..10, so only
    // the check mark can be counted, not the frame.
    int marks = 0;
    for (int y = 2; y < 11; ++y)
        for (int x = 16; x < 25; ++x) marks += Px(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(marks, 8);
    RECT arrow{0, 16, 16, 32};
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLUP);
    // Only the inner 12 by 12 pixels are searched, which keeps the button's edges out of the arrow
    // count.
    int dark = 0;
    for (int y = 18; y < 30; ++y)
        for (int x = 2; x < 14; ++x) dark += Px(x, y) == GetSysColor(COLOR_BTNTEXT);
    EXPECT_GT(dark, 3);
}

TEST_F(GdiTest, GradientFillEndpoints) {
    // Colour channels are 16 bits wide, so 0xFF00 is full intensity. The second vertex is
    // exclusive: columns 0..9 and rows 0..1 are filled.
    TRIVERTEX v[2] = {{0, 0, 0xFF00, 0, 0, 0}, {10, 2, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT g{0, 1};
    ASSERT_TRUE(GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(Px(0, 0), RGB(255, 0, 0));
    // Column 9 is nine tenths of the way along: red is down to about 25 and blue up to about 230,
    // hence bounds rather than exact values.
    COLORREF last = Px(9, 1);
    EXPECT_LT(GetRValue(last), 30);
    EXPECT_GT(GetBValue(last), 225);
    EXPECT_EQ(Px(10, 0), RGB(255, 255, 255));
    EXPECT_EQ(Px(0, 2), RGB(255, 255, 255));
}

TEST_F(GdiTest, AlphaBlendConstantAndPerPixel) {
    qvtest::Canvas src = qvtest::CreateCanvas(2, 1, RGB(0, 0, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // A constant alpha of 128 puts black over white at 255 * (255 - 128) / 255 = 127; the
    // tolerance of 1 allows for rounding.
    BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(AlphaBlend(dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, half));
    EXPECT_NEAR(GetRValue(Px(0, 0)), 127, 1);
    // Premultiplied per-pixel alpha: opaque red and a fully transparent pixel.
    src.bits[0] = 0xFFFF0000;
    src.bits[1] = 0x00000000;
    // The constant alpha is 255 here so that the per-pixel alpha alone decides the result.
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dc, 5, 5, 2, 1, src.dc, 0, 0, 2, 1, perPixel));
    EXPECT_EQ(Px(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Px(6, 5), RGB(255, 255, 255));
    // The source must lie inside its surface.
    EXPECT_FALSE(AlphaBlend(dc, 0, 0, 2, 1, src.dc, 1, 0, 2, 1, half));
    // msimg32.dll exports the same function.
    HMODULE msimg = LoadLibraryW(u"msimg32.dll");
    ASSERT_NE(msimg, nullptr);
    EXPECT_NE(GetProcAddress(msimg, "AlphaBlend"), nullptr);
    EXPECT_NE(GetProcAddress(msimg, "TransparentBlt"), nullptr);
    FreeLibrary(msimg);
}

TEST_F(GdiTest, TransparentBltSkipsTheKeyColour) {
    qvtest::Canvas src = qvtest::CreateCanvas(2, 1, RGB(255, 0, 255));
    SetPixel(src.dc, 1, 0, RGB(0, 128, 0));
    // Two source pixels stretch over four columns, so the key pixel leaves columns 0 and 1 white
    // and the green one fills 2 and 3.
    ASSERT_TRUE(TransparentBlt(dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(Px(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(Px(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(Px(2, 0), RGB(0, 128, 0));
    EXPECT_EQ(Px(3, 0), RGB(0, 128, 0));
}

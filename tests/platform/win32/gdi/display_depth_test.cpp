// The display's depth from 4 to 32 bits (palette devices at 8 and below), its dots per inch,
// and the halftone palette.
#include <gtest/gtest.h>

#include <vector>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/window_dcs.h"

namespace {

class DisplayDepth : public PlatformTest {};

TEST_F(DisplayDepth, PaletteDevicesAtEightBitsAndBelowTrueColourAbove) {
    struct Case {
        int bits;
        int numColors;
        int sizePalette;
        bool palette;
    };
    // At 8 bits the palette has 256 entries while NUMCOLORS gives only 20; at 4 bits both are 16.
    // Above 8 bits there is no palette, and -1 stands for more colours than the value can usefully
    // count.
    const Case cases[] = {{4, 16, 16, true}, {8, 20, 256, true}, {16, -1, 0, false}, {24, -1, 0, false}, {32, -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        qvtest::SetDisplayBitsPerPixel(c.bits);
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), c.bits);
        EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), c.numColors);
        EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), c.sizePalette);
        EXPECT_EQ((GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0, c.palette);
        ReleaseDC(nullptr, screen);
    }
}

TEST_F(DisplayDepth, TheDisplayReportsTheDotsPerInchATestSets) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // Set while the screen context is open: the same handle then reports 120 on both axes, and a
    // memory context made from it follows.
    qvtest::SetDisplayDpi(120);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 120);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 120);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 120);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(DisplayDepth, TheHalftonePaletteSpreadsOverTheColourSpace) {
    HDC screen = GetDC(nullptr);
    // The palette is an object of its own, so the context can be released before it is used.
    HPALETTE halftone = CreateHalftonePalette(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(halftone, nullptr);
    // With no buffer the call returns the number of entries, which sizes the vector; the second
    // call fills it.
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(halftone, 0, 0, nullptr));
    ASSERT_EQ(entries.size(), 256u);
    GetPaletteEntries(halftone, 0, 256, entries.data());
    auto has = [&](BYTE r, BYTE g, BYTE b) {
        for (const PALETTEENTRY& e : entries)
            if (e.peRed == r && e.peGreen == g && e.peBlue == b) return true;
        return false;
    };
    EXPECT_TRUE(has(0, 0, 0));
    EXPECT_TRUE(has(255, 255, 255));
    EXPECT_TRUE(has(255, 0, 0));
    // The cube steps by 51, and 153 is 3 * 51. Six levels per channel give 216 colours, and forty
    // more greys make 256.
    EXPECT_TRUE(has(0, 153, 255));
    int greys = 0;
    // Each comparison adds 0 or 1, so this counts the entries with three equal channels.
    for (const PALETTEENTRY& e : entries) greys += e.peRed == e.peGreen && e.peGreen == e.peBlue;
    EXPECT_EQ(greys, 46);  // the cube's six and forty between them
    DeleteObject(halftone);
    EXPECT_EQ(CreateHalftonePalette(nullptr), nullptr);
}

}  // namespace

// Device capabilities: the true-colour display, the 8-bit palette display a test can ask
// for, and printer pages at 600 dpi with their compatible contexts and bitmaps.
#include <gtest/gtest.h>

#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/window_dcs.h"

namespace {

class DeviceCaps : public PlatformTest {};

TEST_F(DeviceCaps, ThePrinterPageIsA600DpiRasterPrinter) {
    // The two arguments are the page size in device pixels, read back below as HORZRES and
    // VERTRES.
    HDC printer = qvtest::CreatePrinterDC(300, 200);
    ASSERT_NE(printer, nullptr);
    HDC memory = CreateCompatibleDC(printer);
    // The memory context has to report the printer's values, not the screen's, since it was made
    // from the printer.
    for (HDC dc : {printer, memory}) {
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 200);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    }
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    ReleaseDC(nullptr, screen);

    // A bitmap compatible with the printer, drawn and stretched onto the page.
    HBITMAP bitmap = CreateCompatibleBitmap(printer, 4, 4);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    // A new memory context holds only a 1 x 1 monochrome bitmap, so the bitmap must be selected
    // before anything is drawn. The old one is kept because a bitmap cannot be deleted while it is
    // selected.
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 4, 4};
    FillRect(memory, &all, red);
    // The 4 x 4 source grows to 40 x 20 at (100, 50), so red covers x 100 to 139 and y 50 to 69.
    // The checks below take both corners and the first pixel past the right edge.
    EXPECT_TRUE(StretchBlt(printer, 100, 50, 40, 20, memory, 0, 0, 4, 4, SRCCOPY));
    const auto page = qvtest::CaptureDC(printer);
    ASSERT_EQ(page.width, 300);
    ASSERT_EQ(page.height, 200);
    EXPECT_EQ(page.At(0, 0), RGB(255, 255, 255));  // a blank sheet around it
    EXPECT_EQ(page.At(100, 50), RGB(255, 0, 0));
    EXPECT_EQ(page.At(139, 69), RGB(255, 0, 0));
    EXPECT_EQ(page.At(140, 69), RGB(255, 255, 255));
    SelectObject(memory, old);
    DeleteObject(red);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteDC(printer));
    // A page without width is refused.
    EXPECT_EQ(qvtest::CreatePrinterDC(0, 10), nullptr);
}

TEST_F(DeviceCaps, AnEightBitDisplayIsAPaletteDevice) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);

    // The depth changes while screen and memory are already open, and both must report the new
    // one: the values are not fixed when a context is created.
    qvtest::SetDisplayBitsPerPixel(8);
    HDC printer = qvtest::CreatePrinterDC(10, 10);
    for (HDC dc : {screen, memory, CreateCompatibleDC(nullptr)}) {
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, RC_PALETTE);
        // The palette has 256 entries, but NUMCOLORS counts just the 20 reserved system colours.
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 256);
        EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), 20);
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 20);
        EXPECT_EQ(GetDeviceCaps(dc, COLORRES), 18);
    }
    EXPECT_EQ(GetDeviceCaps(printer, BITSPIXEL), 32);  // the printer is not the display
    DeleteDC(printer);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    // The reset also takes back the display depth, so one test's 8-bit display does not reach the
    // next.
    qvtest::ResetPlatform();
    HDC again = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(again, BITSPIXEL), 32);
    ReleaseDC(nullptr, again);
}

}  // namespace

// GetDeviceCaps for the display (true colour, or a palette device when a test asks for
// one) and for printer pages at 600 dpi.
#include <algorithm>
#include <atomic>

#include "internal.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/device_context.h"

namespace win32::detail {
namespace {

std::atomic<int> g_displayBits{32};
std::atomic<int> g_displayDpi{96};

void ResetDisplayBits() {
    g_displayBits = 32;
    g_displayDpi = 96;
}
ResetRegistration g_reset(reset_order::Graphics, &ResetDisplayBits);

int PrinterCaps(const DcObject& dc, int index) {
    const int width = dc.printerPage.cx;
    const int height = dc.printerPage.cy;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES:
    case PHYSICALWIDTH: return width;
    case VERTRES:
    case PHYSICALHEIGHT: return height;
    case HORZSIZE: return width * 254 / (kPrinterDpi * 10);  // millimetres
    case VERTSIZE: return height * 254 / (kPrinterDpi * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return kPrinterDpi;
    case ASPECTX:
    case ASPECTY: return kPrinterDpi;
    case ASPECTXY: return 848;  // the diagonal of a square dot
    case COLORRES: return 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case CLIPCAPS: return 1;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    default: return 0;  // no margins, no palette
    }
}

int DisplayCaps(const DcObject& dc, int index) {
    int width = 0, height = 0;
    if (!dc.memory && dc.surface) {
        width = dc.surface->Width();
        height = dc.surface->Height();
    } else {
        RECT m = PrimaryMonitor().monitor;
        width = m.right - m.left;
        height = m.bottom - m.top;
    }
    const int bits = g_displayBits;
    const bool palette = bits <= 8;
    const int reserved = ReservedPaletteColours(bits);
    const int dpi = g_displayDpi;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return width;
    case VERTRES: return height;
    case HORZSIZE: return width * 254 / 960;  // millimetres at 96 dpi
    case VERTSIZE: return height * 254 / 960;
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMCOLORS: return palette ? reserved : -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case SIZEPALETTE: return palette ? (1 << bits) : 0;
    case NUMRESERVED: return palette ? reserved : 0;
    case COLORRES: return palette ? 18 : 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB | (palette ? RC_PALETTE : 0);
    case CLIPCAPS: return 1;
    case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    case VREFRESH: return 60;
    case DESKTOPHORZRES: return width;
    case DESKTOPVERTRES: return height;
    default: return 0;
    }
}

}  // namespace

void SetDisplayBitsPerPixel(int bits) { g_displayBits = bits; }
void SetDisplayDpi(int dpi) { g_displayDpi = dpi > 0 ? dpi : 96; }
int DisplayBitsPerPixel() { return g_displayBits; }
int ReservedPaletteColours(int bits) { return bits >= 8 ? 20 : (1 << std::max(bits, 1)); }

}  // namespace win32::detail

using namespace win32::detail;

int GetDeviceCaps(HDC hdc, int index) {
    auto dc = GetDc(hdc);
    if (!dc) return 0;
    return dc->printer ? PrinterCaps(*dc, index) : DisplayCaps(*dc, index);
}

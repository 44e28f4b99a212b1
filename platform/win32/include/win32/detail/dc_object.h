// The object behind an HDC: the surface it draws on, its origin and device clip there,
// and the drawing state that SaveDC keeps.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/dc_record.h"
#include "win32/detail/gdi_object.h"
#include "win32/detail/region_data.h"
#include "win32/detail/surface.h"

namespace win32::detail {

struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;  // null: the stock system font, made only when asked for
    HPALETTE palette = nullptr;
    HBITMAP bitmap = nullptr;  // memory contexts
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    POINT brushOrg{0, 0};
    POINT position{0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    // The clip region in device coordinates of the context; none means no clipping.
    std::optional<Region> clip;
};

struct DcObject {
    bool memory = false;
    bool printer = false;  // a printer's page, or a memory context compatible with one
    SIZE printerPage{0, 0};  // the page of that printer, in pixels
    std::shared_ptr<Surface> surface;
    std::shared_ptr<BitmapObject> bitmapObject;  // memory contexts: the selected bitmap
    POINT origin{0, 0};                          // device (0, 0) on the surface
    std::optional<Region> deviceClip;            // in surface coordinates; none: the whole surface
    DcState state;
    std::vector<DcState> saved;
    bool recording = false;
    std::vector<DcRecord> records;
};

// The object of a live device context, or null.
std::shared_ptr<DcObject> GetDc(HDC hdc);

// A device context drawing on `surface` with device (0, 0) at `origin` and drawing limited
// to `deviceClip` (surface coordinates; none: the whole surface). For the window manager's
// window, client, paint and screen contexts. Delete with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, std::optional<Region> deviceClip);
// A printer-like context on a blank white page of `width` x `height` pixels at 600 dpi
// (TECHNOLOGY DT_RASPRINTER); null for a page side outside 1 to 32768. Delete with DeleteDC.
HDC CreatePrinterDC(int width, int height);
inline constexpr int kPrinterDpi = 600;

// The colour depth the display reports through GetDeviceCaps (32 by default; at 8 or less
// it is a palette device). Bitmaps stay 32-bit whatever it says.
void SetDisplayBitsPerPixel(int bits);
void SetDisplayDpi(int dpi);
int DisplayBitsPerPixel();
// The static (reserved) colours of a palette display of `bits` bits: 20 of 256, all of 16 or fewer.
int ReservedPaletteColours(int bits);

// Moves a surface context and replaces its device clip (e.g. when the window moves).
bool SetSurfaceDCGeometry(HDC hdc, POINT origin, std::optional<Region> deviceClip);
// Resets the drawing state to a fresh context's (for contexts handed out again).
bool ResetDcState(HDC hdc);

// The drawing state, for the text functions of the font area.
DcState* DcStateOf(HDC hdc);

// Text pixels for the font area. `coverage` holds width * height values, 0 (none) to 255
// (full), top-down; the block's top-left is at logical (x, y). Each covered pixel is drawn
// in the text colour with the context's ROP2, blended by coverage for values below 255 and
// clipped to the context. `background`, when given, is filled first with the background
// colour (opaque text cells). Returns false for a bad context.
bool DrawTextPixels(HDC hdc, int x, int y, int width, int height, const BYTE* coverage,
                    const RECT* background = nullptr);

}  // namespace win32::detail

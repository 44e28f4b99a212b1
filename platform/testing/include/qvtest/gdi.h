// Test controls and inspection of the graphics area: recording the calls made on a device
// context, reading pixels and setting system colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/dc_record.h"

namespace qvtest {

using GdiRecord = win32::detail::DcRecord;

// Starts (and clears) the record of the calls made on `hdc`.
void StartRecording(HDC hdc);
void StopRecording(HDC hdc);
std::vector<GdiRecord> Recording(HDC hdc);
// The recorded calls of one operation, in order.
std::vector<GdiRecord> FindRecords(HDC hdc, std::string_view operation);

// Pixels as COLORREF values, top-down rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};
// The whole surface a context draws on (its bitmap for a memory context).
Image CaptureDC(HDC hdc);
Image CaptureBitmap(HBITMAP bitmap);

// A 32-bit top-down DIB section selected into a new memory context, filled with `fill`.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    DWORD* bits = nullptr;
    int width = 0;
    int height = 0;
    COLORREF Pixel(int x, int y) const;
};
Canvas CreateCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));

// Icons and cursors alive now (shared ones included).
std::size_t LiveIcons();

// Changes one system colour until the next reset.
void SetSysColor(int index, COLORREF color);

// A printer-like context: a blank white page of `width` x `height` pixels at 600 dpi
// (GetDeviceCaps: TECHNOLOGY DT_RASPRINTER, LOGPIXELSX/Y 600), captured with CaptureDC.
// Memory contexts and bitmaps made compatible with it are the printer's. Delete with DeleteDC.
HDC CreatePrinterDC(int width, int height);

// The colour depth the display reports until the next reset (32 by default). At 8 bits
// GetDeviceCaps answers as for a 256-colour palette display: BITSPIXEL 8, PLANES 1,
// RC_PALETTE in RASTERCAPS, SIZEPALETTE 256, NUMRESERVED and NUMCOLORS 20, COLORRES 18.
// Drawing is unchanged.
void SetDisplayBitsPerPixel(int bits);

}  // namespace qvtest

// GrayString: text greyed through a scratch bitmap and a checkerboard mask.
#include "internal.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/icon_drawing.h"
#include "win32/kernel_strings.h"
#include "win32/raster_ops.h"
#include "win32/text_output.h"

using namespace win32::detail;

namespace {

// The brush where the mask is 0, the target kept where it is 1.
constexpr DWORD kBrushWhereMaskIsZero = 0x00B8074A;
// Pattern or target: the pattern's white pixels whiten the image.
constexpr DWORD kPatternOrTarget = 0x00FA0089;

HBRUSH CheckerBrush() {
    static constexpr WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kRows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}

}  // namespace

BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                 int height) {
    if (!GetDc(hdc) || (!output && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* text = reinterpret_cast<LPCWSTR>(data);
    if (!output && count <= 0) count = lstrlenW(text);
    if (!output && (!width || !height)) {
        SIZE extent{};
        if (!GetTextExtentPoint32W(hdc, text, count, &extent)) return FALSE;
        if (!width) width = extent.cx;
        if (!height) height = extent.cy;
    }
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) return FALSE;

    // The image black on white, in the context's font.
    HDC scratch = CreateCompatibleDC(hdc);
    HBITMAP image = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ oldImage = SelectObject(scratch, image);
    PatBlt(scratch, 0, 0, width, height, WHITENESS);
    HGDIOBJ oldFont = SelectObject(scratch, GetCurrentObject(hdc, OBJ_FONT));
    SetTextColor(scratch, RGB(0, 0, 0));
    SetBkMode(scratch, TRANSPARENT);
    bool grey = true;
    bool ok = true;
    if (output) {
        if (!output(scratch, data, count)) {
            ok = count == -1;
            grey = false;
        }
    } else {
        ok = TextOutW(scratch, 0, 0, text, count) != FALSE;
    }
    if (ok && grey) {
        HBRUSH checker = CheckerBrush();
        HGDIOBJ oldBrush = SelectObject(scratch, checker);
        PatBlt(scratch, 0, 0, width, height, kPatternOrTarget);
        SelectObject(scratch, oldBrush);
        DeleteObject(checker);
    }
    SelectObject(scratch, oldFont);

    if (ok) {
        // A monochrome mask (white: 1) painted through the brush with black and white as the
        // target's text and background colours, so that the mask's bits pass unchanged.
        HDC maskDc = CreateCompatibleDC(hdc);
        HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
        HGDIOBJ oldMask = SelectObject(maskDc, mask);
        SetBkColor(scratch, RGB(255, 255, 255));
        BitBlt(maskDc, 0, 0, width, height, scratch, 0, 0, SRCCOPY);
        HBRUSH paint = brush ? brush : GetSysColorBrush(COLOR_WINDOWTEXT);
        HGDIOBJ oldBrush = SelectObject(hdc, paint);
        const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
        const COLORREF oldBk = SetBkColor(hdc, RGB(255, 255, 255));
        ok = BitBlt(hdc, x, y, width, height, maskDc, 0, 0, kBrushWhereMaskIsZero) != FALSE;
        SetTextColor(hdc, oldText);
        SetBkColor(hdc, oldBk);
        SelectObject(hdc, oldBrush);
        SelectObject(maskDc, oldMask);
        DeleteObject(mask);
        DeleteDC(maskDc);
    }
    SelectObject(scratch, oldImage);
    DeleteObject(image);
    DeleteDC(scratch);
    return ok ? TRUE : FALSE;
}

// The OEM bitmaps, drawn in code with the classic frame controls in the current system
// colours: scroll arrows (normal, pushed, inactive), the combo box button, the close box,
// the check mark, the check box strip and the size grip.
#include "bitmap_loading.h"
#include "win32/bitmap_resources.h"
#include "win32/gdi.h"

namespace win32::detail {
namespace {

constexpr int kSide = 16;
constexpr int kBox = 13;

class OemCanvas {
public:
    OemCanvas(int width, int height, bool monochrome)
        : bitmap_(CreateBitmap(width, height, 1, monochrome ? 1 : 32, nullptr)), dc_(CreateCompatibleDC(nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~OemCanvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    OemCanvas(const OemCanvas&) = delete;
    OemCanvas& operator=(const OemCanvas&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Release() {
        SelectObject(dc_, old_);  // a bitmap still selected somewhere could not be selected by the caller
        HBITMAP b = bitmap_;
        bitmap_ = nullptr;
        return b;
    }
    void Frame(RECT r, UINT type, UINT state) { DrawFrameControl(dc_, &r, type, state); }
    void Pixel(int x, int y, COLORREF c) { SetPixelV(dc_, x, y, c); }

private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

// Two strokes of a check mark, three pixels thick, bottom point at (6, 11) on a 16-pixel cell.
void CheckMark(OemCanvas& c, int left, int top, COLORREF colour) {
    for (int i = 0; i < 3; ++i)
        for (int t = 0; t < 3; ++t) c.Pixel(left + 3 + i, top + 8 + i - t, colour);
    for (int i = 0; i < 6; ++i)
        for (int t = 0; t < 3; ++t) c.Pixel(left + 6 + i, top + 10 - i - t, colour);
}

void CloseCross(OemCanvas& c, int left, int top, int size, COLORREF colour) {
    for (int i = 4; i < size - 4; ++i) {
        c.Pixel(left + i, top + i, colour);
        c.Pixel(left + i + 1, top + i, colour);
        c.Pixel(left + size - 1 - i, top + i, colour);
        c.Pixel(left + size - 2 - i, top + i, colour);
    }
}

HBITMAP Arrow(UINT direction, UINT state) {
    OemCanvas c(kSide, kSide, false);
    c.Frame(RECT{0, 0, kSide, kSide}, DFC_SCROLL, direction | state);
    return c.Release();
}

HBITMAP CheckBoxes() {
    // Four columns (plain, checked, pushed, pushed and checked) of check boxes, radio
    // buttons and three-state boxes.
    OemCanvas c(kBox * 4, kBox * 3, false);
    const UINT kinds[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
    const UINT states[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            c.Frame(RECT{col * kBox, row * kBox, (col + 1) * kBox, (row + 1) * kBox}, DFC_BUTTON,
                    kinds[row] | states[col]);
    return c.Release();
}

HBITMAP SizeGrip() {
    OemCanvas c(kSide, kSide, false);
    RECT all{0, 0, kSide, kSide};
    FillRect(c.Dc(), &all, GetSysColorBrush(COLOR_3DFACE));
    for (int d = 3; d < kSide; d += 4)
        for (int i = 0; i < d; ++i) {
            c.Pixel(kSide - 1 - i, kSide - d + i, GetSysColor(COLOR_3DHIGHLIGHT));
            c.Pixel(kSide - 1 - i, kSide - d + i + 1, GetSysColor(COLOR_3DSHADOW));
            c.Pixel(kSide - 1 - i, kSide - d + i + 2, GetSysColor(COLOR_3DSHADOW));
        }
    return c.Release();
}

}  // namespace

HBITMAP CreateOemBitmap(WORD id) {
    switch (id) {
        case OBM_UPARROW: return Arrow(DFCS_SCROLLUP, 0);
        case OBM_DNARROW: return Arrow(DFCS_SCROLLDOWN, 0);
        case OBM_LFARROW: return Arrow(DFCS_SCROLLLEFT, 0);
        case OBM_RGARROW: return Arrow(DFCS_SCROLLRIGHT, 0);
        case OBM_UPARROWD: return Arrow(DFCS_SCROLLUP, DFCS_PUSHED);
        case OBM_DNARROWD: return Arrow(DFCS_SCROLLDOWN, DFCS_PUSHED);
        case OBM_LFARROWD: return Arrow(DFCS_SCROLLLEFT, DFCS_PUSHED);
        case OBM_RGARROWD: return Arrow(DFCS_SCROLLRIGHT, DFCS_PUSHED);
        case OBM_UPARROWI: return Arrow(DFCS_SCROLLUP, DFCS_INACTIVE);
        case OBM_DNARROWI: return Arrow(DFCS_SCROLLDOWN, DFCS_INACTIVE);
        case OBM_LFARROWI: return Arrow(DFCS_SCROLLLEFT, DFCS_INACTIVE);
        case OBM_RGARROWI: return Arrow(DFCS_SCROLLRIGHT, DFCS_INACTIVE);
        case OBM_COMBO: return Arrow(DFCS_SCROLLDOWN, 0);
        case OBM_CHECKBOXES: return CheckBoxes();
        case OBM_SIZE:
        case OBM_BTSIZE: return SizeGrip();
        case OBM_CHECK: {
            // Black on white, monochrome, as menus draw it with the text colours.
            OemCanvas c(kSide, kSide, true);
            CheckMark(c, 0, 0, RGB(0, 0, 0));
            return c.Release();
        }
        case OBM_CLOSE: {
            OemCanvas c(kSide, kSide - 2, false);
            c.Frame(RECT{0, 0, kSide, kSide - 2}, DFC_BUTTON, DFCS_BUTTONPUSH);
            CloseCross(c, 0, -1, kSide, GetSysColor(COLOR_BTNTEXT));
            return c.Release();
        }
        default: return nullptr;
    }
}

}  // namespace win32::detail

// What the marker tests share: bitmaps drawn by a function, and a parent whose answer to
// WM_CTLCOLORSTATIC the test chooses.
#pragma once

#include <functional>

#include "mfc/afxwin.h"
#include "support/bitmap_resources.h"
#include "win32/bitmaps.h"

namespace markertest {

// A device-dependent bitmap of the given size; `colour(x, y)` gives each pixel.
inline HBITMAP Paint(int w, int h, const std::function<COLORREF(int, int)>& colour) {
    const testres::Bytes dib = testres::Dib24(w, h, colour);
    HDC screen = ::GetDC(nullptr);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HBITMAP bitmap = ::CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib.data() + 40, info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// A 16 x 16 LED: a disc-like square of `ink` inside a 3-pixel border of `outside`.
inline HBITMAP Led(COLORREF ink, COLORREF outside) {
    return Paint(16, 16, [=](int x, int y) { return (x < 3 || y < 3 || x > 12 || y > 12) ? outside : ink; });
}

// Answers WM_CTLCOLORSTATIC with `brush` (null: no brush at all); otherwise the default.
class ColourParent : public CWnd {
public:
    bool answer = false;
    HBRUSH brush = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CTLCOLORSTATIC && answer) return reinterpret_cast<LRESULT>(brush);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace markertest

// Where the classic caption puts its buttons, and the pixels DrawFrameControl gives a caption
// button, for tests that look at a window's caption.
#pragma once

#include <vector>

#include "qvtest/gdi.h"
#include "win32/drawing.h"
#include "win32/gdi.h"
#include "win32/system_metrics.h"

namespace caption_test {

inline int FrameWidth() { return GetSystemMetrics(SM_CXFIXEDFRAME); }
// The Close box's left edge in window coordinates, for a window of the given width.
inline int CloseBoxLeft(int windowWidth) { return windowWidth - FrameWidth() - 2 - (GetSystemMetrics(SM_CXSIZE) - 2); }
// The top of the caption buttons in window coordinates.
inline int CaptionButtonTop() { return FrameWidth() + 2; }

// The pixels of one 16 x 14 caption button as DrawFrameControl draws it.
inline std::vector<COLORREF> CaptionButtonPixels(UINT state) {
    qvtest::Canvas c = qvtest::CreateCanvas(16, 14, RGB(1, 2, 3));
    RECT r{0, 0, 16, 14};
    DrawFrameControl(c.dc, &r, DFC_CAPTION, state);
    std::vector<COLORREF> out;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x) out.push_back(c.Pixel(x, y));
    DeleteDC(c.dc);
    DeleteObject(c.bitmap);
    return out;
}

}  // namespace caption_test

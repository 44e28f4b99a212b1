// The framework's own rectangle drawing on CDC: solid fills through the opaque rectangle of
// ExtTextOut, the two-colour 3-D frame, and the shared halftone brush.
#include <mutex>

#include "mfc/dc.h"
#include "win32/detail/platform_state.h"

namespace {

struct HalftoneBrush {
    std::mutex mutex;
    HBRUSH brush = nullptr;
};
HalftoneBrush& Halftone() {
    static HalftoneBrush h;
    return h;
}

// The brush was deleted with every other graphics object (graphics reset first).
void ResetHalftoneBrush() {
    std::lock_guard lock(Halftone().mutex);
    Halftone().brush = nullptr;
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ResetHalftoneBrush);

}  // namespace

// The colour stays the context's background colour, as the framework documents: text drawn
// opaquely afterwards sits on the fill.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    if (::SetBkColor(m_hDC, colour) == CLR_INVALID) return;
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

CBrush* CDC::GetHalftoneBrush() {
    HBRUSH brush = nullptr;
    {
        std::lock_guard lock(Halftone().mutex);
        if (!Halftone().brush) {
            // Rows of alternating pixels, each row shifted by one: a checkerboard. Monochrome
            // rows are padded to 16 bits.
            static constexpr BYTE pattern[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                                 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
            HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
            if (bitmap) {
                Halftone().brush = ::CreatePatternBrush(bitmap);
                ::DeleteObject(bitmap);
            }
        }
        brush = Halftone().brush;
    }
    return CBrush::FromHandle(brush);
}

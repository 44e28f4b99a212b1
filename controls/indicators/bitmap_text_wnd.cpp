/*
 * Paints a static control as one bitmap with the window text beside it, over a background it fills
 * itself. Initialize takes the bitmap and the drawing options, Reset returns to the empty state,
 * and OnPaint works from whatever is set. Without a bitmap the text starts at the left edge.
 */
#include "controls/indicators/bitmap_text_wnd.h"

#include "controls/indicators/bit_marker_wnd.h"

namespace {
// Cannot collide with a colour made by RGB, whose top byte is 0.
constexpr COLORREF kSystemText = 0xFFFFFFFF;
}

BEGIN_MESSAGE_MAP(AF_CBitmapTextWnd, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

AF_CBitmapTextWnd::AF_CBitmapTextWnd()
    : m_bMultiline(FALSE), m_nBitmapWidth(0), m_nBitmapHeight(0), m_crText(kSystemText), m_bAlignBottom(false) {
    Reset();
}

AF_CBitmapTextWnd::AF_CBitmapTextWnd(HBITMAP bitmap) : AF_CBitmapTextWnd() {
    Initialize(bitmap, kSystemText, false, false);
}

// Also ends multiline mode. A repaint is requested only if a bitmap was there to disappear.
void AF_CBitmapTextWnd::Reset() {
    m_nBitmapWidth = 0;
    m_nBitmapHeight = 0;
    m_crText = kSystemText;
    m_bAlignBottom = false;
    m_bMultiline = FALSE;
    if (m_bitmap.GetSafeHandle()) {
        m_bitmap.DeleteObject();
        if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void AF_CBitmapTextWnd::Initialize(HBITMAP bitmap, COLORREF text, bool fillFromBottom, bool alignBottom) {
    // Must be read before DeleteObject, which clears the handle. It limits the repaint request to
    // the case where an older picture is on the screen.
    const bool replaced = m_bitmap.GetSafeHandle() != nullptr;
    m_bitmap.DeleteObject();
    // On failure the control has no bitmap, and the old size, colour and alignment stay; OnPaint
    // does not use the size then.
    if (!m_bitmap.Attach(bitmap)) return;
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    m_nBitmapWidth = info.bmWidth;
    m_nBitmapHeight = info.bmHeight;
    m_bitmap.SetFloodFillFromBottom(fillFromBottom);
    m_bAlignBottom = alignBottom;
    m_crText = text;
    if (replaced && m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// For a client from 0 to 20 and a bitmap 24 high, 21 < 24 gives 20 - 24 + 1 = -3, so the top rows
// are cut off. A height of 21 still starts at the client top.
int AF_CBitmapTextWnd::BitmapTop(const CRect& client, int bitmapHeight, bool alignBottom) {
    // Kept as it always was: the "+ 1" leaves the bitmap's last row below the control.
    if (alignBottom && client.bottom - client.top + 1 < bitmapHeight) return client.bottom - bitmapHeight + 1;
    return client.top;
}

void AF_CBitmapTextWnd::OnPaint() {
    CPaintDC dc(this);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    const BOOL enabled = IsWindowEnabled();
    COLORREF colour = ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    // The control's own colour applies only while it is enabled; a disabled one keeps the system's
    // grey.
    if (enabled && m_crText != kSystemText) colour = m_crText;
    dc.SetTextColor(colour);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DFACE));

    CRect text = client;
    if (m_bitmap.GetSafeHandle()) {
        const int top = BitmapTop(client, m_nBitmapHeight, m_bAlignBottom);
        // The rectangle's far corner is the bitmap's size, as the colour replacement expects.
        CRect picture(client.left, top, m_nBitmapWidth, m_nBitmapHeight);
        m_bitmap.DrawColorReplaceBitmap(&dc, picture, ::GetSysColor(COLOR_3DFACE), SRCCOPY);
        text.left += QvMarkerTextLeft(m_nBitmapWidth);
    }
    CString caption;
    GetWindowText(caption);
    dc.DrawText(caption, &text,
                m_bMultiline ? (DT_NOCLIP | DT_WORDBREAK | DT_VCENTER) : (DT_NOCLIP | DT_SINGLELINE | DT_VCENTER));
    if (oldFont) dc.SelectObject(oldFont);
}

// The double-buffered rectangle: the buffer is made at construction and reaches the target
// only in the destructor, so a paint handler shows one finished picture.
#include "foundation/double_buffered_rect.h"

#include "mfc/window_dc.h"
#include "win32/device_context.h"
#include "win32/icon_drawing.h"
#include "win32/raster_ops.h"
#include "win32/text_output.h"

Qv_CDoubleBufferedRect::Qv_CDoubleBufferedRect(CRect rect, CWnd* wnd, CDC* target)
    : m_pWnd(wnd), m_pTargetDC(target), m_bOwnsTargetDC(FALSE), m_rect(rect) {
    if (!m_pTargetDC) {
        m_pTargetDC = new CClientDC(wnd);
        m_bOwnsTargetDC = TRUE;
    }
    CreateCompatibleDC(m_pTargetDC);
    m_bitmap.CreateCompatibleBitmap(m_pTargetDC->GetSafeHdc(), rect.Width(), rect.Height());
    m_oldBitmap.Attach(::SelectObject(m_hDC, m_bitmap.m_hObject));
    UseAbsoluteCoordinates();
}

Qv_CDoubleBufferedRect::~Qv_CDoubleBufferedRect() {
    // The target's coordinate settings are reset for good, as the copy needs device coordinates.
    m_pTargetDC->SetViewportOrg(0, 0);
    m_pTargetDC->SetWindowOrg(0, 0);
    m_pTargetDC->SetMapMode(MM_TEXT);
    SetViewportOrg(0, 0);
    SetWindowOrg(0, 0);
    SetMapMode(MM_TEXT);
    ::BitBlt(m_pTargetDC->GetSafeHdc(), m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, 0, 0,
             SRCCOPY);
    if (m_oldBitmap.m_hObject) ::SelectObject(m_hDC, m_oldBitmap.m_hObject);
    m_oldBitmap.Detach();
    if (m_bOwnsTargetDC) delete m_pTargetDC;
    m_bitmap.DeleteObject();
}

void Qv_CDoubleBufferedRect::UseAbsoluteCoordinates() {
    m_ptOldWindowOrg = SetWindowOrg(m_rect.left, m_rect.top);
    SetBrushOrg(m_rect.left, m_rect.top);
}

void Qv_CDoubleBufferedRect::UseRelativeCoordinates() {
    m_ptOldWindowOrg = SetWindowOrg(0, 0);
    SetBrushOrg(0, 0);
}

BOOL Qv_CDoubleBufferedRect::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

BOOL Qv_CDoubleBufferedRect::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

BOOL Qv_CDoubleBufferedRect::TextOut(int x, int y, LPCWSTR text, int length) {
    return ::TextOutW(m_hDC, x, y, text, length);
}

BOOL Qv_CDoubleBufferedRect::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length,
                                        LPINT dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, length, dx);
}

CSize Qv_CDoubleBufferedRect::TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabCount, LPINT tabStops,
                                            int tabOrigin) {
    const DWORD extent =
        static_cast<DWORD>(::TabbedTextOutW(m_hDC, x, y, text, length, tabCount, tabStops, tabOrigin));
    return CSize(static_cast<int>(LOWORD(extent)), static_cast<int>(HIWORD(extent)));
}

int Qv_CDoubleBufferedRect::DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
}

int Qv_CDoubleBufferedRect::DrawTextEx(LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
    return ::DrawTextExW(m_hDC, text, length, rect, format, params);
}

BOOL Qv_CDoubleBufferedRect::GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count,
                                        int x, int y, int width, int height) {
    return ::GrayStringW(m_hDC, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr, output, data, count, x, y,
                         width, height);
}

int Qv_CDoubleBufferedRect::Escape(int escape, int count, LPCSTR input, LPVOID output) {
    return ::Escape(m_hDC, escape, count, input, output);
}

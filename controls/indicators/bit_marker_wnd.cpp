/*
 * Paints a static control as a bitmap picked by a state, with the window text to its right.
 * Initialize hands over the two bitmaps and takes the drawing size from the first; SetState
 * changes the choice and repaints at once. OnPaint reads the state, bitmaps and text afresh each
 * time, so the bitmaps may be set before or after the window is created.
 */
#include "controls/indicators/bit_marker_wnd.h"

#include "mfc/extension_module.h"
#include "win32/dialogs.h"
#include "win32/resources.h"

// With a base unit 8 pixels wide and a bitmap of 16, the text starts at 16 + 4 = 20.
int QvMarkerTextLeft(int bitmapWidth) { return bitmapWidth + (LOWORD(::GetDialogBaseUnits()) >> 1); }

BEGIN_MESSAGE_MAP(AF_CBitMarkerWnd, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

AF_CBitMarkerWnd::AF_CBitMarkerWnd() : m_nState(0), m_bMultiline(FALSE), m_nBitmapWidth(0), m_nBitmapHeight(0) {}

// Starts in state 0, so the "off" bitmap shows until the state is changed.
AF_CBitMarkerWnd::AF_CBitMarkerWnd(HBITMAP on, HBITMAP off) : AF_CBitMarkerWnd() { Initialize(0, on, off); }

BOOL AF_CBitMarkerWnd::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id, int state) {
    m_nState = state;
    return CStatic::Create(text, style, rect, parent, id);
}

// The old bitmap is deleted before the new handle is attached, because the wrapper holds one at a
// time. If the first handle is refused, the "off" bitmap and the size stay as they were.
void AF_CBitMarkerWnd::Initialize(int state, HBITMAP on, HBITMAP off) {
    m_nState = state;
    m_bmpOn.DeleteObject();
    if (!m_bmpOn.Attach(on)) return;
    m_bmpOff.DeleteObject();
    if (!m_bmpOff.Attach(off)) return;
    BITMAP info{};
    if (m_bmpOn.GetBitmap(&info)) {
        m_nBitmapWidth = info.bmWidth;
        m_nBitmapHeight = info.bmHeight;
    }
}

void AF_CBitMarkerWnd::Initialize(int state, UINT onId, UINT offId) {
    const auto load = [](UINT id) {
        LPCWSTR name = MAKEINTRESOURCEW(id);
        return ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    };
    HBITMAP on = load(onId);
    HBITMAP off = load(offId);
    // Initialize reports no failure, so the handles held afterwards show which ones were taken.
    Initialize(state, on, off);
    // A handle the control could not take stays ours to free.
    if (on && m_bmpOn.GetSafeHandle() != on) ::DeleteObject(on);
    if (off && m_bmpOff.GetSafeHandle() != off) ::DeleteObject(off);
}

// Before the window exists the state is just kept for the first paint.
void AF_CBitMarkerWnd::SetState(int state) {
    m_nState = state;
    if (!m_hWnd) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void AF_CBitMarkerWnd::OnPaint() {
    CPaintDC dc(this);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));

    // Any nonzero state counts as on. Both bitmaps are drawn with the size of the "on" one.
    QV_CBitmap& bitmap = m_nState ? m_bmpOn : m_bmpOff;
    if (bitmap.GetSafeHandle()) {
        CRect picture(0, 0, m_nBitmapWidth, m_nBitmapHeight);
        bitmap.DrawColorReplaceBitmap(&dc, picture, ::GetSysColor(COLOR_3DFACE), SRCCOPY);
    }
    CRect text;
    GetClientRect(&text);
    text.left += QvMarkerTextLeft(m_nBitmapWidth);
    CString caption;
    GetWindowText(caption);
    dc.DrawText(caption, &text,
                m_bMultiline ? (DT_NOCLIP | DT_WORDBREAK | DT_VCENTER) : (DT_NOCLIP | DT_SINGLELINE | DT_VCENTER));
    if (oldFont) dc.SelectObject(oldFont);
}

/*
 * Draws strings side by side in a tooltip window, at most one of them in bold. SetDisplayStrings
 * stores the texts, SetHightlightTextIndex picks the bold one, and ShowIntelliTip gives the window
 * the size MeasureIntelliTip finds. Measuring and painting both take their fonts from FontOf, so a
 * string is drawn with the width reserved for it. Both setters may be called before the window
 * exists: they then just store their value.
 */
#include "controls/edits/edit_intelli_tip.h"

BEGIN_MESSAGE_MAP(AF_CEditIntelliTip, AF_CToolTip)
ON_WM_PAINT()
ON_WM_ACTIVATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_NCACTIVATE, &AF_CEditIntelliTip::OnNcActivateMessage)
ON_WM_NCHITTEST()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

AF_CEditIntelliTip::AF_CEditIntelliTip() : m_nHighlight(-1), m_hBoldFont(nullptr) {}

AF_CEditIntelliTip::~AF_CEditIntelliTip() {
    if (m_hBoldFont) ::DeleteObject(m_hBoldFont);
}

// The bold font is derived from the regular one, so the base class must have made its window and
// font first. A repeated Create frees the former bold font. If the regular font can't be read, the
// handle stays null and FontOf falls back to the regular font.
BOOL AF_CEditIntelliTip::Create(CWnd* parent) {
    BOOL created = AF_CToolTip::Create(parent);
    if (!created) return FALSE;
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_fntFont.GetSafeHandle()), TRUE);
    if (m_hBoldFont) ::DeleteObject(m_hBoldFont);
    m_hBoldFont = nullptr;
    LOGFONTW lf{};
    if (m_fntFont.GetLogFont(&lf)) {
        lf.lfWeight = 800;
        m_hBoldFont = ::CreateFontIndirectW(&lf);
    }
    return created;
}

HFONT AF_CEditIntelliTip::FontOf(INT_PTR index) const {
    // A highlight of -1 equals no string's index, so nothing is bold.
    return index == m_nHighlight && m_hBoldFont ? m_hBoldFont : m_hFont;
}

void AF_CEditIntelliTip::SetDisplayStrings(CStringArray& strings) {
    m_strings.Copy(strings);
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
}

void AF_CEditIntelliTip::SetHightlightTextIndex(int index) {
    m_nHighlight = index;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        RECT r{};
        ::GetWindowRect(m_hWnd, &r);
        // The tip keeps its top left corner but is sized again, since bold text usually has
        // another width.
        CPoint topLeft(r.left, r.top);
        ShowIntelliTip(topLeft);
    }
}

// Two strings 30 and 40 wide, both 13 high, give 78 by 17.
CSize AF_CEditIntelliTip::MeasureIntelliTip() {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return CSize(0, 0);
    CClientDC dc(this);
    int width = 0, height = 0;
    for (INT_PTR i = 0; i < m_strings.GetSize(); ++i) {
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), FontOf(i));
        SIZE s{};
        const CString& text = m_strings[i];
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &s);
        ::SelectObject(dc.GetSafeHdc(), old);
        width += s.cx;
        if (s.cy > height) height = s.cy;
    }
    return CSize(width + 8, height + 4);
}

BOOL AF_CEditIntelliTip::ShowIntelliTip(CPoint& topLeft) {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return TRUE;
    CSize size = MeasureIntelliTip();
    ::SetWindowPos(m_hWnd, HWND_TOP, topLeft.x, topLeft.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    return TRUE;
}

void AF_CEditIntelliTip::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(m_brBackground.GetSafeHandle()));
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    dc.SetBkMode(TRANSPARENT);
    CRect r = client;
    // Two of the 8 spare units of width go to the left of the first string.
    r.left += 2;
    for (INT_PTR i = 0; i < m_strings.GetSize(); ++i) {
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), FontOf(i));
        const CString& text = m_strings[i];
        SIZE s{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &s);
        ::DrawTextW(dc.GetSafeHdc(), text, text.GetLength(), &r, DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
        ::SelectObject(dc.GetSafeHdc(), old);
        r.left += s.cx;
    }
}

void AF_CEditIntelliTip::OnActivate(UINT, CWnd*, BOOL) {}
void AF_CEditIntelliTip::OnLButtonDown(UINT, CPoint) {}
void AF_CEditIntelliTip::OnLButtonDblClk(UINT, CPoint) {}
int AF_CEditIntelliTip::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
LRESULT AF_CEditIntelliTip::OnNcActivateMessage(WPARAM, LPARAM) { return FALSE; }
LRESULT AF_CEditIntelliTip::OnNcHitTest(CPoint) { return HTCLIENT; }

void AF_CEditIntelliTip::OnSetFocus(CWnd* pOldWnd) {
    // Hands the focus back to the window that had it, so typing goes on there.
    if (pOldWnd && pOldWnd->GetSafeHwnd()) ::SetFocus(pOldWnd->GetSafeHwnd());
}

/*
 * Draws a button as underlined link text and opens its target through the shell on a click. A
 * successful open sets the visited flag and invalidates the window, so the next DrawItem picks the
 * visited colour. DrawItem builds the link font on the first drawing, not at creation, because it
 * copies the font the button holds by then.
 */
#include "controls/buttons/link_ctrl.h"

#include "mfc/extension_module.h"
#include "resource.h"
#include "win32/beep.h"
#include "win32/cursors.h"
#include "win32/resources.h"
#include "win32/shell.h"

COLORREF AF_CLinkCtrl::g_colorUnvisited = RGB(0, 0, 255);
COLORREF AF_CLinkCtrl::g_colorVisited = RGB(128, 0, 128);
COLORREF AF_CLinkCtrl::g_colorPressed = RGB(255, 0, 0);

BEGIN_MESSAGE_MAP(AF_CLinkCtrl, CButton)
ON_WM_SETCURSOR()
ON_CONTROL_REFLECT(BN_CLICKED, &AF_CLinkCtrl::OnButtonClicked)
END_MESSAGE_MAP()

AF_CLinkCtrl::AF_CLinkCtrl() : m_bVisited(FALSE), m_hLinkCursor(nullptr) {
    LPCWSTR name = MAKEINTRESOURCEW(IDC_LINK_HAND);
    // Cursor resources are found under their group type; the module that holds the group is the
    // one LoadCursorW has to load from.
    m_hLinkCursor = ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
}

AF_CLinkCtrl::~AF_CLinkCtrl() { m_fontLink.DeleteObject(); }

BOOL AF_CLinkCtrl::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(m_hLinkCursor);
    // TRUE ends the message here; the default handling would put the class cursor back.
    return TRUE;
}

void AF_CLinkCtrl::OnButtonClicked() {
    BeginWaitCursor();
    CString target = m_strTarget;
    if (target.IsEmpty()) GetWindowText(target);
    if (!target.IsEmpty()) {
        // The target goes to the shell as a document or address only: no parameters, no
        // directory, so no text can become a command.
        const INT_PTR result =
            reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, u"open", target, nullptr, nullptr, SW_SHOWNORMAL));
        // ShellExecuteW reports success as a value above 32; 2, file not found, takes the beep
        // branch.
        if (result > 32) {
            m_bVisited = TRUE;
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        } else {
            ::MessageBeep(0);
        }
    }
    EndWaitCursor();
}

void AF_CLinkCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    if (!m_fontLink.GetSafeHandle()) {
        LOGFONTW logFont{};
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        if (!font) font = ::GetStockObject(SYSTEM_FONT);
        // If this fails, m_fontLink stays null: the text is drawn in the context's own font and
        // the next drawing tries again.
        if (::GetObjectW(font, sizeof(logFont), &logFont)) {
            logFont.lfUnderline = TRUE;
            m_fontLink.CreateFontIndirect(&logFont);
        }
    }
    CDC& dc = *CDC::FromHandle(dis->hDC);
    const CRect item(dis->rcItem);
    CBrush face(::GetSysColor(COLOR_3DFACE));
    dc.FillRect(&item, &face);

    HGDIOBJ oldFont = m_fontLink.GetSafeHandle() ? dc.SelectObject(m_fontLink.GetSafeHandle()) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF colour = m_bVisited ? g_colorVisited : g_colorUnvisited;
    // Pressed wins over disabled, and both win over visited.
    if (dis->itemState & ODS_SELECTED)
        colour = g_colorPressed;
    else if (dis->itemState & ODS_DISABLED)
        colour = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    CString text;
    GetWindowText(text);
    dc.TextOut(0, 0, text);
    if (oldFont) dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);

    if (dis->itemState & ODS_FOCUS) {
        // Measured after the restore, as the focus frame always was: in the context's own font.
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC, text, text.GetLength(), &extent);
        // A text of 50 by 16 gives a frame from 0,0 to 51,17; the right and bottom edges are
        // exclusive, so the frame's last column and row lie just past the text.
        const CRect focus(0, 0, extent.cx + 1, extent.cy + 1);
        dc.DrawFocusRect(&focus);
    }
}

// An owner-drawn button that looks like a hyperlink: its text underlined in a link colour that
// changes once visited, a hand cursor over it, and a click that opens its target (a document or
// an address) through the shell's "open". A refused open beeps and leaves the link unvisited.
#pragma once

#include "mfc/afxwin.h"

class AF_CLinkCtrl : public CButton {
public:
    AF_CLinkCtrl();
    ~AF_CLinkCtrl() override;

    // What a click opens; when empty, the window text.
    void SetTarget(LPCWSTR target) { m_strTarget = target ? target : u""; }
    void SetVisited(BOOL visited) { m_bVisited = visited; }
    BOOL GetVisited() { return m_bVisited; }
    HCURSOR GetLinkCursor() const { return m_hLinkCursor; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // The host may change them; they apply at the next drawing.
    static COLORREF g_colorUnvisited;
    static COLORREF g_colorVisited;
    static COLORREF g_colorPressed;

protected:
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnButtonClicked();

    CFont m_fontLink;
    BOOL m_bVisited;
    HCURSOR m_hLinkCursor;
    CString m_strTarget;

    DECLARE_MESSAGE_MAP()
};

// CFrameWnd: the framework's frame window, as far as its status line and tooltips go. It
// shows the prompts of WM_SETMESSAGESTRING on its message bar (the child AFX_IDW_STATUS_BAR)
// and answers the tips of tools whose window it is with the second line of the tool's
// string resource.
#pragma once

#include "mfc/afxres.h"
#include "mfc/cstring.h"
#include "mfc/size_parent.h"
#include "mfc/wnd.h"
#include "win32/tooltips.h"

class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override = default;

    // A frame of the framework's own window class when lpszClassName is null.
    using CWnd::Create;
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, DWORD dwExStyle = 0);

    // The prompt of a string resource: its text up to the first line break.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // The window prompts are shown in; null when the frame has none.
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCWSTR lpszText);
    void SetMessageText(UINT nID);

    // ---- layout and views (frame_layout.cpp) ----
    // Lays the control bars out and fills the rest with the pane AFX_IDW_PANE_FIRST; not again
    // from inside itself.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    CView* GetActiveView() const { return m_pViewActive; }
    // The old view is told first, then the new one (which takes the focus by default).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // At idle: every descendant with an object (the control bars) updates its commands.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;
    // Margins of the pane inside the client area, taken by the frame's own borders.
    CRect m_rectBorder;

    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    // The string id of the prompt last shown (0: a text, or none).
    UINT m_nIDLastMessage;
    UINT m_nIDTracking;

    DECLARE_MESSAGE_MAP()
};

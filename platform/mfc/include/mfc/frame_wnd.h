// CFrameWnd: the framework's frame window, as far as its status line and tooltips go. It
// shows the prompts of WM_SETMESSAGESTRING on its message bar (the child AFX_IDW_STATUS_BAR)
// and answers the tips of tools whose window it is with the second line of the tool's
// string resource.
#pragma once

#include "mfc/afxres.h"
#include "mfc/cstring.h"
#include "mfc/wnd.h"
#include "win32/tooltips.h"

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
    // Docks the visible control bars along the client area's top and bottom edges (CBRS_ALIGN_*),
    // each at its CalcFixedLayout height and the frame's width; runs on every WM_SIZE.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

protected:
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    // The string id of the prompt last shown (0: a text, or none).
    UINT m_nIDLastMessage;
    UINT m_nIDTracking;

    DECLARE_MESSAGE_MAP()
};

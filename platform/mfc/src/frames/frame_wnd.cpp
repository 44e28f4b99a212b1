/*
 * Feeds a frame's status prompts and tool tips from string resources that hold the prompt on the
 * first line and the tip on the second. Both SetMessageText overloads send WM_SETMESSAGESTRING to
 * the frame itself; its handler writes the text to the child found under the status bar id and
 * records the message id. Tool tip requests arrive as TTN_NEEDTEXTW notifications and are answered
 * from the second line of the same resources.
 */
#include "mfc/frame_wnd.h"

#include <algorithm>
#include <iterator>

#include "mfc/control_bar.h"
#include "win32/gdi_types.h"
#include "win32/icons.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Line `index` of a prompt resource ("status prompt\ntip"); empty when it has fewer lines.
CString LineOf(const CString& text, int index) {
    // For "prompt\ntip" and index 1 the break is found at 6, so start becomes 7; no further break
    // exists, and Mid(7, 3) gives "tip".
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int breakAt = text.Find(u'\n', start);
        if (breakAt < 0) return CString();
        start = breakAt + 1;
    }
    const int end = text.Find(u'\n', start);
    return text.Mid(start, (end < 0 ? text.GetLength() : end) - start);
}

}  // namespace

CFrameWnd::CFrameWnd() : m_nIDLastMessage(0), m_nIDTracking(0) {}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       DWORD dwExStyle) {
    // The + 1 is how Windows tells a system colour index from a brush handle in a class
    // background.
    if (!lpszClassName)
        lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    // CreateEx takes a size, not corners: a rect of {10, 20, 110, 70} becomes 100 by 50 at (10,
    // 20).
    return CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, AfxGetSafeHwnd(pParentWnd), nullptr);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    CString full;
    if (!full.LoadString(nID)) {
        // An unknown id clears the caller's string, so a stale prompt cannot stay in it.
        rMessage.Empty();
        return;
    }
    rMessage = LineOf(full, 0);
}

CWnd* CFrameWnd::GetMessageBar() {
    HWND bar = m_hWnd ? ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_STATUS_BAR)) : nullptr;
    return bar ? CWnd::FromHandle(bar) : nullptr;
}

void CFrameWnd::SetMessageText(LPCWSTR lpszText) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

// A text pointer in lParam wins over the id in wParam; with neither, the bar is cleared. The
// previous id is returned, so a caller can put it back later.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT last = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        CString prompt;
        if (lParam)
            prompt = reinterpret_cast<LPCWSTR>(lParam);
        else if (wParam)
            GetMessageString(static_cast<UINT>(wParam), prompt);
        bar->SetWindowText(prompt);
    }
    // The id is recorded even when there is no bar to show it. Text set by pointer through
    // SetMessageText comes with id 0, which resets both fields.
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return last;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
    // Goes through the window's message dispatch, not a direct call, so a derived class that
    // handles WM_SETMESSAGESTRING sees this too.
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    if (!info) return FALSE;
    UINT_PTR id = pNMHDR->idFrom;
    // With TTF_IDISHWND the tool is named by its window handle, so the control id has to be
    // fetched before it can serve as a string id.
    if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    CString tip;
    if (id != 0) {
        CString full;
        if (full.LoadString(static_cast<UINT>(id))) tip = LineOf(full, 1);
    }
    // The answer lives in the notification's own buffer, cut to fit it.
    const int length = std::min(tip.GetLength(), static_cast<int>(std::size(info->szText)) - 1);
    // The length leaves room for the terminator: in an 80-character buffer a tip of 100 keeps 79
    // characters and the zero goes to index 79.
    std::copy_n(static_cast<LPCWSTR>(tip), length, info->szText);
    info->szText[length] = u'\0';
    info->lpszText = info->szText;
    // A null instance marks lpszText as a real string pointer and not a string resource to load.
    info->hinst = nullptr;
    if (pResult) *pResult = 0;
    // Above other pop-ups.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

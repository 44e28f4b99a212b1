#include "mfc/control_bar.h"

#include "mfc/afxres.h"
#include "mfc/frame_wnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() : m_dwStyle(0), m_bStatusSet(FALSE) {}

BOOL CControlBar::SetStatusText(INT_PTR nHit) {
    CWnd* owner = GetOwner();
    AFX_MODULE_THREAD_STATE* s = AfxGetModuleThreadState();
    if (nHit == -1) {
        if (s->m_pLastStatus == this) s->m_pLastStatus = nullptr;
        if (!m_bStatusSet) return FALSE;
        m_bStatusSet = FALSE;
        if (owner) owner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return TRUE;
    }
    if (m_bStatusSet && s->m_pLastStatus == this && s->m_nLastStatus == nHit) return FALSE;
    s->m_pLastStatus = this;
    s->m_nLastStatus = nHit;
    m_bStatusSet = TRUE;
    if (owner) owner->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit));
    return TRUE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // What the bar's controls tell it belongs to the frame unless the bar takes it itself.
    if (message == WM_NOTIFY || message == WM_COMMAND) {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result)) return result;
        CWnd* owner = GetOwner();
        if (owner && owner->m_hWnd) return owner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

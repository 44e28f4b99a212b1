// The beam's tooltip: the parent frame names the text of the tab under the pointer; leaving the
// tabs puts the tip away and the idle prompt back on the main window's status line.
#include <algorithm>

#include "frames/tabs/tab_beam.h"
#include "mfc/afxres.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"

BOOL Qv_CTabBeam::PreTranslateMessage(MSG* pMsg) {
    if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

INT_PTR Qv_CTabBeam::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
    CWnd* parent = GetParent();
    if (!parent) return -1;
    if (pTI) pTI->hwnd = parent->m_hWnd;
    return parent->OnToolHitTest(point, pTI);
}

void Qv_CTabBeam::OnToolTipShow(UINT, NMHDR*, LRESULT* result) {
    if (!m_pToolTip || !m_pToolTip->m_hWnd) return;
    CRect window;
    m_pToolTip->GetWindowRect(&window);
    CRect adjusted = window;
    m_pToolTip->AdjustRect(&adjusted, TRUE);
    ::SetWindowPos(m_pToolTip->m_hWnd, nullptr, adjusted.left, window.top - 1, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (result) *result = TRUE;  // placed: the control does not place itself
}

bool Qv_CTabBeam::AskTipText(int tab, CString& text) {
    CFrameWnd* frame = GetParentFrame();
    CWnd* parent = GetParent();
    if (!frame || !frame->m_hWnd) return false;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = parent ? parent->m_hWnd : nullptr;
    info.hdr.idFrom = static_cast<UINT_PTR>(tab);
    info.hdr.code = TTN_GETDISPINFOW;
    frame->SendMessage(WM_NOTIFY, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&info));
    // szText is read within its 80 characters, whether it is not ended or pointed at.
    auto own = [&] {
        const WCHAR* end = std::find(info.szText, info.szText + 80, u'\0');
        return CString(info.szText, static_cast<int>(end - info.szText));
    };
    if (info.lpszText && info.hinst && IS_INTRESOURCE(info.lpszText)) {
        text.LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)));
    } else if (info.lpszText == info.szText) {
        text = own();
    } else if (info.lpszText && !IS_INTRESOURCE(info.lpszText) && info.lpszText[0]) {
        text = info.lpszText;
    } else {
        text = own();
    }
    return true;
}

void Qv_CTabBeam::ShowTip(int tab) {
    m_pToolTip->Activate(FALSE);
    m_pToolTip->DelTool(this, 0);
    CString text;
    if (!AskTipText(tab, text)) return;  // no frame to ask: no tip
    m_pToolTip->AddTool(this, text);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = m_hWnd;
    info.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    info.uFlags = TTF_IDISHWND;
    if (m_pToolTip->GetToolInfo(&info)) {
        info.uFlags |= TTF_TRANSPARENT;
        m_pToolTip->SetToolInfo(&info);
    }
    m_pToolTip->Activate(TRUE);
    ::SetWindowPos(m_pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_nTipTab = tab;
}

void Qv_CTabBeam::HideTip() {
    if (m_pToolTip->GetToolCount() == 0) return;
    m_pToolTip->Activate(FALSE);
    m_pToolTip->DelTool(this, 0);
    m_nTipTab = -1;
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        ::PostMessageW(main->m_hWnd, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

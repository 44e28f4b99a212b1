// The tab window's creation, its panes and the switching between them, and the messages it
// passes on: scrolling to the shown pane, the focus to the shown pane, a right click to the parent.
#include "frames/tabs/tab_wnd.h"

#include "mfc/exceptions.h"
#include "mfc/extension_module.h"
#include "mfc/frame_wnd.h"
#include "mfc/framework_classes.h"
#include "mfc/view.h"
#include "win32/focus.h"
#include "win32/scroll_bars.h"
#include "win32/scrollbar.h"

IMPLEMENT_DYNCREATE(Qv_CTabWnd, CWnd)

BEGIN_MESSAGE_MAP(Qv_CTabWnd, CWnd)
ON_MESSAGE(WM_QV_TAB_SELCHANGED, &Qv_CTabWnd::OnTabSwitch)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The beam of a tab window, opened for what the window needs of it: the arrow area's width
// and selection without the notification and fitting that a click brings.
class TabWndBeam : public Qv_CTabBeam {
public:
    int ArrowAreaWidth() const { return m_nArrowAreaWidth; }
    void SetCurrentQuietly(int index) {
        const int old = m_nCurrent;
        if (index == old) return;
        m_nCurrent = index;
        // The current tab is measured in bold: the two tabs that changed get their widths again.
        if (old >= 0 && old < m_nCount) AdjustTabSize(old);
        AdjustTabSize(index);
    }
};

}  // namespace

Qv_CTabWnd::Qv_CTabWnd()
    : m_bHasHScroll(TRUE),
      m_bHasVScroll(TRUE),
      m_pBeam(nullptr),
      m_pActivePane(nullptr),
      m_nBeamWidth(0),
      m_nLastWidth(0),
      m_nSplitterWidth(6),
      m_nVScrollWidth(::GetSystemMetrics(SM_CXVSCROLL)),
      m_nHScrollHeight(::GetSystemMetrics(SM_CYHSCROLL)),
      m_nStripHeight(0),
      m_bTracking(FALSE),
      m_nScaledBeamWidth(0) {}

Qv_CTabWnd::~Qv_CTabWnd() { delete m_pBeam; }

// ---- creation ------------------------------------------------------------------------------

BOOL Qv_CTabWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

BOOL Qv_CTabWnd::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateCommon(parent, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, id);
}

BOOL Qv_CTabWnd::CreateScrollBarCtrl(DWORD style, UINT id) {
    HWND bar = ::CreateWindowExW(0, u"SCROLLBAR", nullptr, style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
    return bar != nullptr;
}

BOOL Qv_CTabWnd::CreateCommon(CWnd* parent, DWORD style, UINT id) {
    m_bHasHScroll = (style & WS_HSCROLL) != 0;
    m_bHasVScroll = (style & WS_VSCROLL) != 0;
    style &= ~(WS_HSCROLL | WS_VSCROLL);
    if (!m_hWnd) {
        if (!AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG)) return FALSE;
        if (!CreateEx(0, AFX_WNDMDIFRAME, nullptr, style, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    }
    try {
        if (m_bHasHScroll && !CreateScrollBarCtrl(SBS_HORZ, kHorzScrollBarId)) AfxThrowResourceException();
        if (m_bHasVScroll && !CreateScrollBarCtrl(SBS_VERT, kVertScrollBarId)) AfxThrowResourceException();
        if (!m_pBeam) m_pBeam = new TabWndBeam;
        if (!m_pBeam->m_hWnd && !m_pBeam->Create(WS_VISIBLE, CRect(0, 0, 1, 1), this, kBeamId))
            AfxThrowResourceException();
        CRect beamClient;
        m_pBeam->GetClientRect(&beamClient);
        m_nStripHeight = beamClient.Height();
    } catch (CException* e) {
        e->Delete();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int Qv_CTabWnd::ArrowAreaWidth() const {
    return m_pBeam ? static_cast<const TabWndBeam*>(m_pBeam)->ArrowAreaWidth() : 0;
}

// ---- panes ---------------------------------------------------------------------------------

int Qv_CTabWnd::TabOf(CWnd* pane) const { return m_pBeam && pane ? m_pBeam->FindTab(pane) : -1; }

void Qv_CTabWnd::ActivateView(CWnd* pane) {
    auto* view = dynamic_cast<CView*>(pane);
    if (!view) return;
    if (CFrameWnd* frame = view->GetParentFrame()) frame->SetActiveView(view);
}

CWnd* Qv_CTabWnd::AttachWnd(CWnd* pane, LPCWSTR title) {
    if (!pane || !pane->m_hWnd || !m_pBeam) return pane;
    CRect inside;
    GetInsideRect(inside);
    pane->MoveWindow(&inside, TRUE);
    m_pBeam->InsertTab(FALSE, title, pane, FALSE, -1, nullptr, nullptr);
    ::ShowScrollBar(pane->m_hWnd, SB_BOTH, FALSE);
    if (!m_pActivePane) {
        m_pActivePane = pane;
        pane->ShowWindow(SW_SHOW);
    }
    pane->SendMessage(WM_QV_TABWND_ATTACHED, static_cast<WPARAM>(TabOf(pane)), 0);
    return pane;
}

void Qv_CTabWnd::SwitchTab(CWnd* pane) {
    // Only an attached pane can be shown, and only in place of one that is shown.
    const int tab = TabOf(pane);
    if (tab < 0 || !m_pActivePane) return;
    // The replaced pane's own tab: the beam's current one before the switch. A click has
    // already moved the beam on by the time it tells this window.
    const int oldTab = TabOf(m_pActivePane);
    ::PostMessageW(m_pActivePane->m_hWnd, WM_QV_TABWND_DEACTIVATED, static_cast<WPARAM>(oldTab), 0);
    // The focus leaves the old pane before it is hidden.
    ::SetFocus(m_hWnd);
    m_pActivePane->ShowWindow(SW_HIDE);
    m_pActivePane = pane;
    pane->ShowWindow(SW_SHOW);
    static_cast<TabWndBeam*>(m_pBeam)->SetCurrentQuietly(tab);
    // The frame is not called beyond SetActiveView: what a switch changes is inside this
    // window, and the frame's bars update their commands at the next idle time anyway.
    ActivateView(pane);
    ::SetFocus(pane->m_hWnd);
    RecalcLayout(FALSE);
    ::InvalidateRect(m_pBeam->m_hWnd, nullptr, TRUE);
    ::PostMessageW(pane->m_hWnd, WM_QV_TABWND_ACTIVATED, static_cast<WPARAM>(m_pBeam->GetCurSel()), 0);
}

LRESULT Qv_CTabWnd::OnTabSwitch(WPARAM wParam, LPARAM) {
    const int index = static_cast<int>(wParam);
    if (!m_pBeam || index < 0 || index >= m_pBeam->GetCount()) return 0;
    auto* pane = dynamic_cast<CWnd*>(m_pBeam->GetTab(index)->m_pData);
    if (!pane) return 0;
    if (pane == m_pActivePane) {
        ::SetFocus(pane->m_hWnd);
        ActivateView(pane);
    } else {
        SwitchTab(pane);
    }
    return 0;
}

// ---- passed on -----------------------------------------------------------------------------

void Qv_CTabWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    const MSG* msg = GetCurrentMessage();
    if (m_pActivePane && m_pActivePane->m_hWnd)
        ::SendMessageW(m_pActivePane->m_hWnd, WM_VSCROLL, msg->wParam, msg->lParam);
}

void Qv_CTabWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    const MSG* msg = GetCurrentMessage();
    if (m_pActivePane && m_pActivePane->m_hWnd)
        ::SendMessageW(m_pActivePane->m_hWnd, WM_HSCROLL, msg->wParam, msg->lParam);
}

void Qv_CTabWnd::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
    if (m_pActivePane && m_pActivePane->m_hWnd && AfxGetSafeHwnd(oldWnd) != m_pActivePane->m_hWnd)
        ::SetFocus(m_pActivePane->m_hWnd);
}

void Qv_CTabWnd::OnRButtonUp(UINT flags, CPoint point) {
    // The parent gets the point as this window sees it.
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    CWnd::OnRButtonUp(flags, point);
}

BOOL Qv_CTabWnd::OnEraseBkgnd(CDC*) { return TRUE; }

// The framework's tooltips: windows that enable them get one tooltip control per thread,
// fed from PreTranslateMessage. Each mouse message asks the window's OnToolHitTest for the
// tool under the pointer; a new tool replaces the last one in the control, and the message
// is relayed so the control can time its tip.
#include <cstdlib>

#include "mfc/control_bar.h"
#include "mfc/frame_wnd.h"
#include "mfc/tooltip_ctrl.h"
#include "mfc/wnd.h"
#include "win32/detail/platform_state.h"
#include "win32/dialog_codes.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/virtual_keys.h"

namespace {

// Trivially destructible, so it can still be read while the state itself is being destroyed.
thread_local AFX_MODULE_THREAD_STATE* t_state = nullptr;

struct StateHolder {
    AFX_MODULE_THREAD_STATE state;
    StateHolder() { t_state = &state; }
    ~StateHolder() { t_state = nullptr; }
    StateHolder(const StateHolder&) = delete;
    StateHolder& operator=(const StateHolder&) = delete;
};

void ForgetToolTip(AFX_MODULE_THREAD_STATE& s) {
    delete s.m_pToolTip;
    s.m_pToolTip = nullptr;
    s.m_pLastHit = nullptr;
    s.m_nLastHit = -1;
    *s.m_pLastInfo = TOOLINFOW{};
    s.m_pLastStatus = nullptr;
    s.m_nLastStatus = -1;
}

// Runs after the windows are gone: only the objects are left to delete.
void ResetToolTips() {
    if (AFX_MODULE_THREAD_STATE* s = t_state) ForgetToolTip(*s);
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ResetToolTips);

void FilterThunk(MSG* pMsg, CWnd* pWnd) {
    if (pWnd) pWnd->FilterToolTipMessage(pMsg);
}

bool NoButtonDown() {
    return ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 && ::GetKeyState(VK_MBUTTON) >= 0;
}

bool IsToolTipMouseMessage(UINT m) {
    return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP;
}

bool CancelsTips(UINT m) {
    switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
    }
}

constexpr UINT kTipFlags = WF_TOOLTIPS | WF_TRACKINGTOOLTIPS;

// The window from pMsg's up through its parents that has tips on; null when none has.
CWnd* FirstWithTips(HWND hwnd) {
    for (HWND h = hwnd; h; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && (w->m_nFlags & kTipFlags)) return w;
    }
    return nullptr;
}

// The message as the control expects it: sent to the window under the point, in its client
// coordinates.
void RelayToolTipMessage(CToolTipCtrl* tip, const MSG* pMsg) {
    MSG msg = *pMsg;
    msg.hwnd = reinterpret_cast<HWND>(tip->SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&msg.pt)));
    POINT pt = pMsg->pt;
    if (msg.message >= 0x0200 && msg.message <= 0x0209) ::ScreenToClient(msg.hwnd, &pt);
    msg.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    tip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

BOOL EnableTips(CWnd* wnd, BOOL bEnable, UINT flag) {
    AFX_MODULE_THREAD_STATE* s = AfxGetModuleThreadState();
    if (!bEnable) {
        if (!(wnd->m_nFlags & flag)) return FALSE;
        // The window's tool leaves the control with it.
        if (s->m_pLastHit == wnd && s->m_pToolTip && s->m_pToolTip->m_hWnd) {
            s->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
            if (s->m_pLastInfo->cbSize >= sizeof(AFX_OLDTOOLINFO))
                s->m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(s->m_pLastInfo));
            *s->m_pLastInfo = TOOLINFOW{};
            s->m_pLastHit = nullptr;
            s->m_nLastHit = -1;
        }
        wnd->m_nFlags &= ~flag;
        return FALSE;
    }
    AfxGetModuleState()->m_pfnFilterToolTipMessage = &FilterThunk;
    wnd->m_nFlags |= flag;
    return TRUE;
}

}  // namespace

AFX_MODULE_THREAD_STATE::AFX_MODULE_THREAD_STATE() : m_pLastInfo(&m_lastInfo) {}
AFX_MODULE_THREAD_STATE::~AFX_MODULE_THREAD_STATE() { delete m_pToolTip; }

AFX_MODULE_STATE* AfxGetModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState() {
    thread_local StateHolder holder;
    return &holder.state;
}

namespace mfc::detail {
AFX_MODULE_THREAD_STATE* ExistingModuleThreadState() { return t_state; }
}  // namespace mfc::detail

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
    if (auto filter = AfxGetModuleState()->m_pfnFilterToolTipMessage; filter && pMsg) filter(pMsg, this);
    return FALSE;
}

BOOL CWnd::EnableToolTips(BOOL bEnable) { return EnableTips(this, bEnable, WF_TOOLTIPS); }
BOOL CWnd::EnableTrackingToolTips(BOOL bEnable) { return EnableTips(this, bEnable, WF_TRACKINGTOOLTIPS); }

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
    if (!m_hWnd) return -1;
    POINT screen{point.x, point.y};
    ::ClientToScreen(m_hWnd, &screen);
    // The topmost visible child under the point; id -1 marks children that are no tools.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT r{};
        ::GetWindowRect(child, &r);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        const int id = ::GetDlgCtrlID(child);
        if (static_cast<WORD>(id) == 0xFFFF) return -1;
        if (pTI && pTI->cbSize >= sizeof(AFX_OLDTOOLINFO)) {
            pTI->hwnd = m_hWnd;
            pTI->uId = reinterpret_cast<UINT_PTR>(child);
            pTI->uFlags |= TTF_IDISHWND;
            pTI->lpszText = LPSTR_TEXTCALLBACKW;
            // Tips of controls other than buttons sit centred below them.
            if (!(::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
                pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
        }
        return id;
    }
    return -1;
}

void CWnd::CancelToolTips(BOOL bKeys) {
    AFX_MODULE_THREAD_STATE* s = AfxGetModuleThreadState();
    if (s->m_pToolTip && s->m_pToolTip->m_hWnd) s->m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    if (bKeys && s->m_pLastStatus && ::GetKeyState(VK_LBUTTON) >= 0) s->m_pLastStatus->SetStatusText(-1);
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
    if (!pMsg) return;
    AFX_MODULE_THREAD_STATE* s = AfxGetModuleThreadState();
    const UINT message = pMsg->message;
    if (IsToolTipMouseMessage(message) && NoButtonDown()) {
        CWnd* flagged = FirstWithTips(pMsg->hwnd);
        if (flagged != this) {
            if (!flagged) {
                s->m_pLastHit = nullptr;
                s->m_nLastHit = -1;
            }
            return;
        }
        CWnd* owner = GetParentOwner();
        CToolTipCtrl* tip = s->m_pToolTip;
        if (tip && (!tip->m_hWnd || tip->GetOwner() != owner)) {
            tip->DestroyWindow();
            delete tip;
            s->m_pToolTip = tip = nullptr;
        }
        if (!tip) {
            tip = new CToolTipCtrl;
            if (!tip->Create(owner, TTS_ALWAYSTIP)) {
                delete tip;
                return;
            }
            tip->SendMessage(TTM_ACTIVATE, FALSE);
            s->m_pToolTip = tip;
        }
        const bool tracking = (m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
        POINT pt = pMsg->pt;
        ::ScreenToClient(m_hWnd, &pt);
        TOOLINFOW hit{};
        hit.cbSize = sizeof(AFX_OLDTOOLINFO);
        const INT_PTR code = OnToolHitTest(CPoint(pt.x, pt.y), &hit);
        CWnd* hitWnd = code == -1 ? nullptr : this;
        if (code != s->m_nLastHit || hitWnd != s->m_pLastHit) {
            if (code != -1) {
                TOOLINFOW ti = hit;
                ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
                if (tracking) ti.uFlags |= TTF_TRACK;
                tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
                if ((hit.uFlags & TTF_ALWAYSTIP) || IsTopParentActive()) {
                    tip->SendMessage(TTM_ACTIVATE, TRUE);
                    if (tracking) tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
                    // Above other pop-ups.
                    ::SetWindowPos(tip->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
                }
            } else {
                tip->SendMessage(TTM_ACTIVATE, FALSE);
            }
            // Relayed before the old tool goes, so the control sees the change of tool.
            RelayToolTipMessage(tip, pMsg);
            if (s->m_pLastInfo->cbSize >= sizeof(AFX_OLDTOOLINFO))
                tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(s->m_pLastInfo));
            s->m_pLastHit = hitWnd;
            s->m_nLastHit = code;
            *s->m_pLastInfo = hit;
        } else if (tracking) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            tip->SendMessage(TTM_TRACKPOSITION, 0,
                             MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
        } else if (code != -1) {
            RelayToolTipMessage(tip, pMsg);
        }
        if (hit.lpszText != LPSTR_TEXTCALLBACKW && !hit.hinst) std::free(hit.lpszText);
        return;
    }
    if (!(m_nFlags & kTipFlags)) return;
    // Only for messages of this window's tree below the next window with tips of its own.
    HWND h = pMsg->hwnd;
    for (; h && h != m_hWnd; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && (w->m_nFlags & kTipFlags)) return;
    }
    if (h != m_hWnd) return;
    // The key messages of the first keyboard interface (WM_KEYDOWN to 0x108).
    const bool keys = message >= WM_KEYDOWN && message <= 0x0108;
    if (m_nFlags & WF_TRACKINGTOOLTIPS) return;
    if (keys || CancelsTips(message)) CancelToolTips(keys);
}

CWnd* CWnd::GetParentOwner() const {
    HWND h = m_hWnd;
    while (h && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) {
        HWND parent = ::GetParent(h);
        if (!parent) break;
        h = parent;
    }
    return FromHandle(h);
}

BOOL CWnd::IsTopParentActive() const {
    CWnd* top = GetTopLevelParent();
    if (!top) return FALSE;
    // Active when the foreground window is the top-level parent or one of its owned pop-ups.
    for (HWND fg = ::GetForegroundWindow(); fg; fg = ::GetWindow(fg, GW_OWNER))
        if (fg == top->m_hWnd) return TRUE;
    return FALSE;
}

CFrameWnd* CWnd::GetParentFrame() const {
    if (!m_hWnd) return nullptr;
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

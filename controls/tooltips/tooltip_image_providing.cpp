/*
 * Runs a control bar's tooltips from the messages the bar passes in. Hovering with no button down
 * hit-tests the bar, and a changed hit swaps the tool registered in the thread's tooltip control;
 * keys and clicks cancel the tip instead. The last hit, its window and its tool info live in the
 * framework's module thread state, so a call compares its hit with what an earlier one left there.
 */
#include "controls/tooltips/tooltip_image_providing.h"

#include <cstdlib>

#include "controls/tooltips/bitmap_display_tool_tip.h"
#include "controls/tooltips/tool_tip_relay.h"
#include "win32/virtual_keys.h"

namespace {

constexpr UINT kTipFlags = WF_TOOLTIPS | WF_TRACKINGTOOLTIPS;

bool IsTipMouseMessage(UINT m) {
    return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP;
}

// GetKeyState returns a negative value for a key that is down.
bool NoButtonDown() {
    return ::GetKeyState(VK_LBUTTON) >= 0 && ::GetKeyState(VK_RBUTTON) >= 0 && ::GetKeyState(VK_MBUTTON) >= 0;
}

bool IsClickMessage(UINT m) {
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

// Looks in the permanent handle map, so a window without a CWnd object of its own counts as having
// no tips and gets no temporary wrapper.
bool HasTips(HWND hwnd) {
    CWnd* w = CWnd::FromHandlePermanent(hwnd);
    return w && (w->m_nFlags & kTipFlags);
}

// The tooltip's owner window, else its parent.
HWND OwnerOf(const CToolTipCtrl* tip) {
    if (!tip->m_hWnd) return nullptr;
    HWND owner = ::GetWindow(tip->m_hWnd, GW_OWNER);
    return owner ? owner : ::GetParent(tip->m_hWnd);
}

}  // namespace

void AF_ATooltipImageProviding::PerformBitmapSizeAdjustment(CBitmap&, CSize&) {}
BOOL AF_ATooltipImageProviding::IsSafetyRoutineOpen() { return FALSE; }
BOOL AF_ATooltipImageProviding::IsElementSafetyCertified() { return FALSE; }
void AF_ATooltipImageProviding::AdjustSizeForWatermark(long&, long&) {}

// MyFilterToolTipMessage throws away a tooltip that is not an AF_CBitmapDisplayToolTip, so an
// override has to return that class or one derived from it, or the tooltip is rebuilt at the next
// hover.
CToolTipCtrl* AF_ATooltipImageProviding::CreateTooltip() { return new AF_CBitmapDisplayToolTip; }

void AF_ATooltipImageProviding::MyFilterToolTipMessage(MSG* message) {
    // Only a control bar has the status line this filtering keeps; anything else is left alone.
    auto* bar = dynamic_cast<CControlBar*>(this);
    if (!bar || !bar->m_hWnd || !message) return;
    AFX_MODULE_THREAD_STATE* state = AfxGetModuleThreadState();
    const UINT msg = message->message;

    // A move with a button held also comes this way; being neither key nor click, it leaves the
    // tip as it was.
    if (!(IsTipMouseMessage(msg) && NoButtonDown())) {
        if (!(bar->m_nFlags & kTipFlags)) return;
        HWND h = message->hwnd;
        while (h && h != bar->m_hWnd && !HasTips(h)) h = ::GetParent(h);
        // A child with tips of its own ends the climb early, and the bar then does nothing.
        if (h != bar->m_hWnd) return;
        const bool keys = (msg >= 0x0100 && msg <= 0x0108) || (msg >= 0x0104 && msg <= 0x0107);
        if (bar->m_nFlags & WF_TRACKINGTOOLTIPS) return;
        if (keys || IsClickMessage(msg)) {
            CWnd::CancelToolTips(keys);
            bar->SetStatusText(-1);
        }
        return;
    }

    CWnd* flagged = nullptr;
    for (HWND h = message->hwnd; h && !flagged; h = ::GetParent(h))
        if (HasTips(h)) flagged = CWnd::FromHandlePermanent(h);
    // When another window has the tips the last hit is kept; when none has, it is cleared, so the
    // next tool hit on the bar counts as new.
    if (flagged != bar) {
        if (!flagged) {
            state->m_pLastHit = nullptr;
            state->m_nLastHit = -1;
        }
        return;
    }

    CWnd* owner = bar->GetParentOwner();
    CToolTipCtrl* tip = state->m_pToolTip;
    // The tooltip belongs to the thread, so one with another owner or of another class is
    // replaced. The shared pointer is cleared too, because creating the new one may fail and
    // return early.
    if (tip && (OwnerOf(tip) != AfxGetSafeHwnd(owner) || !dynamic_cast<AF_CBitmapDisplayToolTip*>(tip))) {
        tip->DestroyWindow();
        delete tip;
        state->m_pToolTip = tip = nullptr;
    }
    if (!tip) {
        tip = CreateTooltip();
        if (!tip) return;
        if (!tip->Create(owner, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
            delete tip;
            return;
        }
        // Stays inactive until a hit below turns it on.
        tip->SendMessage(TTM_ACTIVATE, FALSE);
        state->m_pToolTip = tip;
    }

    const bool tracking = (bar->m_nFlags & WF_TRACKINGTOOLTIPS) != 0;
    POINT pt = message->pt;
    ::ScreenToClient(bar->m_hWnd, &pt);
    TOOLINFOW hit{};
    hit.cbSize = sizeof(AFX_OLDTOOLINFO);
    const INT_PTR code = bar->OnToolHitTest(CPoint(pt.x, pt.y), &hit);
    CWnd* hitWnd = code == -1 ? nullptr : bar;

    if (code != state->m_nLastHit || hitWnd != state->m_pLastHit) {
        if (code != -1) {
            TOOLINFOW info = hit;
            // These two bits are the framework's own, so the control gets a copy without them,
            // while hit keeps them for the test below.
            info.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
            if (tracking) info.uFlags |= TTF_TRACK;
            tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
            if ((hit.uFlags & TTF_ALWAYSTIP) || bar->IsTopParentActive()) {
                tip->SendMessage(TTM_ACTIVATE, TRUE);
                if (tracking) tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
                CRect r;
                tip->GetWindowRect(&r);
                ::SetWindowPos(tip->m_hWnd, HWND_TOP, 0, 0, r.Width(), r.Height(),
                               SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            }
        } else {
            tip->SendMessage(TTM_ACTIVATE, FALSE);
        }
        QvRelayToolTipMessage(tip, message);
        // cbSize tells whether an earlier hit was stored. Moving from tool 5 to tool 6 deletes 5
        // here, which works only because m_pLastInfo is overwritten afterwards.
        if (state->m_pLastInfo->cbSize >= sizeof(AFX_OLDTOOLINFO))
            tip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(state->m_pLastInfo));
        state->m_pLastHit = hitWnd;
        state->m_nLastHit = code;
        *state->m_pLastInfo = hit;
    } else if (tracking) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        tip->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
    } else if (code != -1) {
        QvRelayToolTipMessage(tip, message);
    }

    bar->SetStatusText(code);
    // Text from the hit test is heap memory unless it is the callback marker or a resource of
    // hinst; free ignores null.
    if (hit.lpszText != LPSTR_TEXTCALLBACKW && !hit.hinst) std::free(hit.lpszText);
}

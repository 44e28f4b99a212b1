// The tab window's layout: the children placed in one deferred pass, the beam's share of the
// width kept through resizes, and the splitter between the beam and the horizontal scroll bar,
// drawn, hit and dragged.
#include "frames/tabs/tab_wnd.h"

#include "mfc/afxres.h"
#include "mfc/dc.h"
#include "mfc/extension_module.h"
#include "win32/cursors.h"
#include "win32/defer_window_pos.h"
#include "win32/focus.h"
#include "win32/painting.h"
#include "win32/resources.h"
#include "win32/window_dcs.h"

using qv::tabs::Placement;

qv::tabs::TabWndFigures Qv_CTabWnd::Figures() const {
    qv::tabs::TabWndFigures f;
    f.beamWidth = m_nBeamWidth;
    f.splitterWidth = m_nSplitterWidth;
    f.stripHeight = m_nStripHeight;
    f.horizontal = m_bHasHScroll != FALSE;
    f.vertical = m_bHasVScroll != FALSE;
    return f;
}

void Qv_CTabWnd::GetInsideRect(CRect& rect) const {
    CRect client;
    GetClientRect(&client);
    rect = qv::tabs::TabWndInsideRect(client, m_nStripHeight, m_bHasVScroll != FALSE);
}

CRect Qv_CTabWnd::SplitterRect() const {
    CRect client;
    GetClientRect(&client);
    return qv::tabs::TabWndSplitterRect(client, Figures());
}

// The handle comes by reference because each DeferWindowPos call may return a different one, which
// the next call must use. It returns null on failure; later children are then left where they are,
// and RecalcLayout has nothing to end.
void Qv_CTabWnd::DeferBarPos(HDWP& hdwp, HWND wnd, const Placement& place, bool scrollBar) {
    if (!wnd) return;
    if (scrollBar) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(wnd, GWL_STYLE));
        const DWORD wanted =
            qv::tabs::ScrollBarNeedsBorder(place) ? (style | WS_BORDER) : (style & ~static_cast<DWORD>(WS_BORDER));
        if (wanted != style) ::SetWindowLongPtrW(wnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    }
    const CRect rect = qv::tabs::OutsetForBorders(place);
    // The window rectangle is in screen coordinates, so both corners are mapped to this window's
    // client area before the comparison with the wanted place.
    CRect now;
    ::GetWindowRect(wnd, &now);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&now), 2);
    if (now == rect) return;
    if (hdwp)
        hdwp = ::DeferWindowPos(hdwp, wnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
}

void Qv_CTabWnd::RecalcLayout(BOOL beamOnly) {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const qv::tabs::TabWndLayout layout = qv::tabs::LayTabWnd(client, Figures());
    // Four is the number of children a full pass can move: two scroll bars, the beam and the
    // active pane. Hidden panes are not sized here.
    HDWP hdwp = ::BeginDeferWindowPos(4);
    // Not tied to m_bHasHScroll: an unwanted bar that still exists is parked at the right edge
    // with no nominal width. A missing one gives a null handle, which DeferBarPos ignores.
    DeferBarPos(hdwp, Child(kHorzScrollBarId), layout.horizontalBar, true);
    if (!beamOnly && m_bHasVScroll) DeferBarPos(hdwp, Child(kVertScrollBarId), layout.verticalBar, true);
    if (m_pBeam) DeferBarPos(hdwp, m_pBeam->m_hWnd, layout.beam, false);
    if (!beamOnly && m_pActivePane) DeferBarPos(hdwp, m_pActivePane->m_hWnd, layout.pane, false);
    if (hdwp) ::EndDeferWindowPos(hdwp);
}

// A bar changes only if its child window exists and its flag differs from the request, so a
// repeated call does nothing. SB_BOTH runs both branches but lays out once, at the end.
void Qv_CTabWnd::ShowScrollBar(UINT bar, BOOL show) {
    const bool wantShown = show != FALSE;
    bool changed = false;
    if (bar == SB_VERT || bar == SB_BOTH) {
        HWND vertical = Child(kVertScrollBarId);
        if (vertical && (m_bHasVScroll != FALSE) != wantShown) {
            if (wantShown) {
                ::ShowWindow(vertical, SW_SHOW);
            } else {
                ::ShowWindow(vertical, SW_HIDE);
                ::SetWindowPos(vertical, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Set before RecalcLayout, which reads the flag through Figures. Once it is off,
            // RecalcLayout passes over the vertical bar, which is why the hidden bar is shrunk to
            // nothing by hand above.
            m_bHasVScroll = wantShown;
            changed = true;
        }
    }
    if (bar == SB_HORZ || bar == SB_BOTH) {
        HWND horizontal = Child(kHorzScrollBarId);
        if (horizontal && (m_bHasHScroll != FALSE) != wantShown) {
            if (wantShown) {
                ::ShowWindow(horizontal, SW_SHOW);
            } else {
                ::ShowWindow(horizontal, SW_HIDE);
                ::SetWindowPos(horizontal, nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            m_bHasHScroll = wantShown;
            changed = true;
        }
    }
    if (changed) RecalcLayout(FALSE);
}

void Qv_CTabWnd::OnSize(UINT type, int cx, int cy) {
    // A minimised, empty or oversized window must not touch the stored widths: scaling to such a
    // size would lose the beam's share, which is wanted again when the window comes back.
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || cx >= 0x7FFF || cy >= 0x7FFF) {
        CWnd::OnSize(type, cx, cy);
        return;
    }
    // The old figures are gathered before any member is overwritten, since the new beam width
    // follows from the previous scaled width and the previous window width together.
    qv::tabs::BeamResize r;
    r.scaled = m_nScaledBeamWidth;
    r.beamWidth = m_nBeamWidth;
    r.lastWidth = m_nLastWidth;
    r.arrowArea = ArrowAreaWidth();
    r.beamExists = m_pBeam && m_pBeam->m_hWnd;
    r.horizontal = m_bHasHScroll != FALSE;
    m_nScaledBeamWidth = qv::tabs::ScaledBeamWidthAfterResize(r, cx);
    // The whole-pixel width is always cut from the scaled one here, so a later mismatch between
    // the two can only mean that the beam was moved in between.
    m_nBeamWidth = m_nScaledBeamWidth / 100;
    m_nLastWidth = cx;
    RecalcLayout(FALSE);
    CWnd::OnSize(type, cx, cy);
}

// ---- the splitter --------------------------------------------------------------------------

void Qv_CTabWnd::OnDrawSplitter(CDC* dc, const CRect& rect) {
    if (!dc) {
        ::InvalidateRect(m_hWnd, &rect, TRUE);
        return;
    }
    // A dark edge either side of a raised face, one pixel each.
    const COLORREF columns[] = {RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNFACE),
                                ::GetSysColor(COLOR_BTNSHADOW), RGB(0, 0, 0)};
    // A splitter width of 6 gives a rectangle 5 pixels wide, one column for each colour; a
    // narrower rectangle drops the columns on the right.
    int x = rect.left;
    for (COLORREF colour : columns) {
        if (x >= rect.right) break;
        dc->FillSolidRect(x, rect.top, 1, rect.Height(), colour);
        ++x;
    }
}

void Qv_CTabWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc && m_bHasVScroll) {
        // The corner where the two scroll bars meet shows no child: it takes the bars' face.
        CRect client, inside;
        GetClientRect(&client);
        GetInsideRect(inside);
        CDC::FromHandle(hdc)->FillSolidRect(inside.right, inside.bottom, client.right - inside.right,
                                            client.bottom - inside.bottom, ::GetSysColor(COLOR_BTNFACE));
    }
    if (hdc && m_bHasHScroll) OnDrawSplitter(CDC::FromHandle(hdc), SplitterRect());
    ::EndPaint(m_hWnd, &ps);
    // With a horizontal scroll bar, each paint of this window also repaints the beam, the pane and
    // the bar before returning. RDW_UPDATENOW makes that synchronous, so a drag step shows its
    // whole result at once.
    if (!m_bHasHScroll) return;
    const UINT now = RDW_INVALIDATE | RDW_UPDATENOW;
    if (m_pBeam && m_pBeam->m_hWnd) ::RedrawWindow(m_pBeam->m_hWnd, nullptr, nullptr, now);
    if (m_pActivePane && m_pActivePane->m_hWnd) ::RedrawWindow(m_pActivePane->m_hWnd, nullptr, nullptr, now);
    if (HWND horizontal = Child(kHorzScrollBarId)) ::RedrawWindow(horizontal, nullptr, nullptr, now);
}

// Outside the splitter the cursor is left as it is. The split cursor is loaded on first need and
// kept: the application's resource is tried first, then a stock system cursor.
void Qv_CTabWnd::UpdateCursor(CPoint point) {
    if (!SplitterRect().PtInRect(point)) return;
    if (!m_hSplitCursor) {
        LPCWSTR name = MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR);
        if (HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
            m_hSplitCursor = ::LoadCursorW(module, name);
        if (!m_hSplitCursor) m_hSplitCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32644));
    }
    ::SetCursor(m_hSplitCursor);
}

void Qv_CTabWnd::OnLButtonDown(UINT flags, CPoint point) {
    // The pane takes the focus on every press here, also on one that goes on to start a drag.
    if (m_pActivePane && m_pActivePane->m_hWnd) ::SetFocus(m_pActivePane->m_hWnd);
    CRect client;
    GetClientRect(&client);
    if (m_bHasHScroll && qv::tabs::TabWndSplitterHitRect(client, Figures(), m_nHScrollHeight).PtInRect(point)) {
        ::SetCapture(m_hWnd);
        m_bTracking = TRUE;
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

void Qv_CTabWnd::OnMouseMove(UINT flags, CPoint point) {
    // A drag whose capture went elsewhere has ended.
    if (m_bTracking && ::GetCapture() != m_hWnd) m_bTracking = FALSE;
    if (m_bTracking) {
        CRect client;
        GetClientRect(&client);
        // A refused position leaves the beam at the last allowed one, and the drag goes on.
        if (point.x == m_nBeamWidth ||
            !qv::tabs::SplitterMoveAllowed(point.x, ArrowAreaWidth(), client.right, m_nStripHeight))
            return;
        // Must come before m_nBeamWidth changes: SplitterRect is computed from it, and it is the
        // old place that needs repainting.
        OnDrawSplitter(nullptr, SplitterRect());
        // Only the pixel width follows the drag. After a move from 200 to 250 the scaled width is
        // still 20000; the next OnSize sees 200 against 250 and starts from 25000.
        m_nBeamWidth = point.x;
        // Only the beam and the horizontal bar move, since the pane's area does not depend on the
        // beam width.
        RecalcLayout(TRUE);
        ::UpdateWindow(m_hWnd);
        return;
    }
    UpdateCursor(point);
    CWnd::OnMouseMove(flags, point);
}

void Qv_CTabWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bTracking) {
        // Cleared before the capture is released, because ReleaseCapture sends its notification at
        // once and the drag should already count as over.
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        UpdateCursor(point);
        if (m_pBeam && m_pBeam->m_hWnd)
            ::RedrawWindow(m_pBeam->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL Qv_CTabWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // The split cursor set on the last move stays while the pointer is over this window.
    if (AfxGetSafeHwnd(wnd) == m_hWnd && !m_bTracking) return TRUE;
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

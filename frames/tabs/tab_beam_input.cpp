// The beam's answer to the mouse: a click selects a tab and tells the owner, Shift and Ctrl
// clicks mark a group, a double click is reported; and moving a tab to another place.
#include <algorithm>

#include "frames/tabs/tab_beam.h"

void Qv_CTabBeam::InvalidateTabArea() {
    if (!m_hWnd) return;
    CRect area;
    GetClientRect(&area);
    area.left = m_bArrowsShown ? m_nArrowAreaWidth + 1 : 0;
    ::InvalidateRect(m_hWnd, &area, TRUE);
}

void Qv_CTabBeam::SwitchToTab(CPoint point) {
    if (m_bOwnDrag || point.x < m_nArrowAreaWidth || m_nCount == 0) return;
    int target;
    if (point.x - m_nArrowAreaWidth < m_nSlant)
        target = std::max(m_nFirstVisible - 1, 0);
    else
        target = CalcTabFromOffset(point.x);
    if (target < 0) return;
    const bool changed = target != m_nCurrent;
    m_nPrevious = m_nCurrent;
    SetCurrent(target);
    if (!GetTab(target)->m_bMarked)
        for (int i = 0; i < m_nCount; ++i) GetTab(i)->m_bMarked = FALSE;
    bool scrolled = false;
    if (m_nCurrent < m_nFirstVisible) {
        m_nFirstVisible = m_nCurrent;
        scrolled = true;
    } else if (m_nCurrent >= CalcLastVisibleTab()) {
        m_nFirstVisible = CalcFirstVisibleTab(m_nCurrent);
        scrolled = true;
    }
    if (changed && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        // Scrolls the tab's right edge into view while that can help; a tab exactly as wide as
        // the strip less the arrows stops the scrolling once it no longer moves.
        while (CalcTabOffset(m_nCurrent) + GetTab(m_nCurrent)->m_nWidth > client.right &&
               GetTab(m_nCurrent)->m_nWidth + m_nArrowAreaWidth <= client.Width()) {
            int before = m_nFirstVisible;
            Scroll(2);
            if (m_nFirstVisible == before) break;
        }
    }
    if (scrolled || changed) {
        RestoreTabsToOriginal();
        DetermineTextForTabs();
        if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    if (changed) {
        CWnd* to = m_pNotifyWnd ? m_pNotifyWnd : GetParent();
        if (to && to->m_hWnd) to->SendMessage(WM_QV_TAB_SELCHANGED, static_cast<WPARAM>(m_nCurrent), 0);
    }
}

void Qv_CTabBeam::MarkRange(int tab) {
    if (m_nCurrent < 0) return;
    int step = tab < m_nCurrent ? 1 : -1;
    for (int k = tab; k != m_nCurrent; k += step) GetTab(k)->m_bMarked = TRUE;
    InvalidateTabArea();
}

void Qv_CTabBeam::OnLButtonDown(UINT flags, CPoint point) {
    if (!(flags & (MK_SHIFT | MK_CONTROL))) {
        SwitchToTab(point);
        Default();
        return;
    }
    int t = CalcTabFromOffset(point.x);
    if (t < 0) return;
    MarkRange(t);
    Default();
}

void Qv_CTabBeam::OnRButtonDown(UINT flags, CPoint point) {
    if (!(flags & (MK_SHIFT | MK_CONTROL))) {
        SwitchToTab(point);
        Default();
        return;
    }
    int t = CalcTabFromOffset(point.x);
    if (t < 0) return;
    if (flags & MK_CONTROL) {
        GetTab(t)->m_bMarked = !GetTab(t)->m_bMarked;
        InvalidateTabArea();
    } else {
        MarkRange(t);
    }
    Default();
}

void Qv_CTabBeam::OnLButtonDblClk(UINT, CPoint point) {
    if (m_nCount == 0 || point.x < m_nArrowAreaWidth || m_nCurrent < m_nFirstVisible) return;
    CWnd* to = m_pNotifyWnd ? m_pNotifyWnd : GetParent();
    if (to && to->m_hWnd) to->SendMessage(WM_QV_TAB_DBLCLK, static_cast<WPARAM>(m_nCurrent), 0);
}

void Qv_CTabBeam::OnLButtonUp(UINT, CPoint) { Default(); }

void Qv_CTabBeam::CalcDestTab(int source, int& dest, CPoint point) {
    int mid = CalcTabMidpoint(dest);
    if (source > dest && point.x > mid)
        ++dest;
    else if (source < dest && point.x < mid)
        --dest;
}

void Qv_CTabBeam::MoveTab(int from, int to) {
    Qv_CTabInfo* tab = GetTab(from);
    // The tab's data object, menu and bitmap go with it to its new place.
    CString text = tab->m_strFullText;
    CObject* data = tab->m_pData;
    BOOL owns = tab->m_bOwnsData;
    int width = tab->m_nWidth;
    HMENU menu = tab->m_hMenu;
    auto bitmap = static_cast<HBITMAP>(tab->m_bitmap.Detach());
    tab->m_pData = nullptr;
    tab->m_bOwnsData = FALSE;
    DeleteTab(from);
    if (m_nCount > 0) SetCurrent(std::min(to, m_nCount - 1));
    InsertTab(to < m_nCount ? TRUE : FALSE, text, data, owns, width, menu, bitmap);
    if (to < m_nCount) m_nCurrent = to;  // it landed at `to`
    // Brought into view as a click on it would (a tab's left edge would hit the tab before it).
    if (m_hWnd) SwitchToTab(CPoint(CalcTabMidpoint(m_nCurrent) + m_nSlant, 0));
}

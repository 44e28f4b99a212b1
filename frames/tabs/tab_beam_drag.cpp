// Dragging a tab along the strip with OLE drag and drop: the beam is the drag source of its own
// tabs and the drop target that moves them; hovering over the arrow buttons scrolls meanwhile.
// Only the beam's own drag counts: data of other programs, however they are labelled, change
// nothing.
#include <cstring>

#include "frames/tabs/tab_beam.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"
#include "win32/timers.h"

namespace {

constexpr LPCWSTR kTabDragFormat = u"QvLib Tab ID Drag Format";

}  // namespace

CLIPFORMAT Qv_CTabBeam::ms_cfQVLIBTabIDDrag = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(kTabDragFormat));

namespace {

// The format's id; registered again when the clipboard's formats were reset since (tests do).
CLIPFORMAT TabFormat() {
    Qv_CTabBeam::ms_cfQVLIBTabIDDrag = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(kTabDragFormat));
    return Qv_CTabBeam::ms_cfQVLIBTabIDDrag;
}

}  // namespace

BOOL Qv_CTabBeam::RegisterAsDropTarget() { return m_hWnd ? m_dropTarget.Register(this) : FALSE; }

void Qv_CTabBeam::DragAndDrop(int index) {
    m_bOwnDrag = TRUE;
    COleDataSource source;
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(std::int32_t))) {
        if (void* bytes = ::GlobalLock(block)) {
            std::int32_t value = index;
            std::memcpy(bytes, &value, sizeof(value));
            ::GlobalUnlock(block);
            source.CacheGlobalData(TabFormat(), block);
        } else {
            ::GlobalFree(block);
        }
    }
    m_pOwnDragData = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
    source.DoDragDrop(DROPEFFECT_MOVE, nullptr, nullptr);
    m_pOwnDragData = nullptr;
    m_bOwnDrag = FALSE;
}

int Qv_CTabBeam::GetTabIndexFromDataSource(COleDataObject* data) {
    if (!data) return 0;
    HGLOBAL block = data->GetGlobalData(TabFormat());
    if (!block) return 0;
    std::int32_t value = 0;
    if (::GlobalSize(block) >= sizeof(value)) {
        if (const void* bytes = ::GlobalLock(block)) {
            std::memcpy(&value, bytes, sizeof(value));
            ::GlobalUnlock(block);
        }
    }
    ::GlobalFree(block);
    return value;
}

bool Qv_CTabBeam::AcceptableDrop(COleDataObject* data, CPoint point, int* source, int* target) {
    if (!m_bOwnDrag || !m_pOwnDragData || !data || data->GetIDataObject(FALSE) != m_pOwnDragData) return false;
    if (!data->IsDataAvailable(TabFormat())) return false;
    int from = GetTabIndexFromDataSource(data);
    int to = CalcTabFromOffset(point.x);
    if (from < 1 || from >= m_nCount || to < 1) return false;
    if (source) *source = from;
    if (target) *target = to;
    return true;
}

void Qv_CTabBeam::StopDragScroll() {
    if (!m_nDragScrollTimer) return;
    if (m_hWnd) ::KillTimer(m_hWnd, m_nDragScrollTimer);
    m_nDragScrollTimer = 0;
}

DROPEFFECT Qv_CTabBeam::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) {
    StopDragScroll();
    if (data && data->IsDataAvailable(TabFormat())) {
        bool moves = m_pTabMoveWnd && m_pTabMoveWnd == GetParent();
        return moves && AcceptableDrop(data, point, nullptr, nullptr) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    if (IsTabSwitchingOnDragAllowed()) SwitchToTab(point);
    return DROPEFFECT_NONE;
}

DROPEFFECT Qv_CTabBeam::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) {
    // The source index is part of the acceptable drop: the same answer as at the entry.
    return OnDragEnter(wnd, data, keys, point);
}

DROPEFFECT Qv_CTabBeam::OnDragScroll(CWnd*, DWORD, CPoint point) {
    if (m_bArrowsShown && m_pArrowBar && m_pArrowBar->m_hWnd && ::IsWindowEnabled(m_pArrowBar->m_hWnd)) {
        CRect bar;
        m_pArrowBar->GetWindowRect(&bar);
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&bar.left));
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&bar.right));
        if (bar.PtInRect(point)) {
            m_nDragScrollDirection = point.x > (bar.left + bar.right) / 2 ? 2 : 1;
            if (!m_nDragScrollTimer)
                m_nDragScrollTimer = ::SetTimer(m_hWnd, QV_TABBEAM_DRAGSCROLL_TIMER, 500, nullptr);
            return DROPEFFECT_SCROLL;
        }
    }
    if (m_nDragScrollTimer) {
        StopDragScroll();
        SwitchToTab(point);
    }
    return DROPEFFECT_NONE;
}

void Qv_CTabBeam::OnTimer(UINT_PTR) {
    // Whatever the timer, while a drag scrolls.
    if (m_nDragScrollTimer) Scroll(m_nDragScrollDirection);
}

BOOL Qv_CTabBeam::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) {
    StopDragScroll();
    int source = 0, dest = 0;
    if (!AcceptableDrop(data, point, &source, &dest)) return FALSE;
    CalcDestTab(source, dest, point);
    if (source == dest) return FALSE;
    MoveTab(source, dest);
    m_nPrevious = source;
    m_nFirstVisible = 0;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (m_pTabMoveWnd && m_pTabMoveWnd->m_hWnd)
        m_pTabMoveWnd->SendMessage(WM_QV_TAB_MOVED, static_cast<WPARAM>(m_nCurrent), 0);
    return FALSE;
}

DROPEFFECT Qv_CTabBeam::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}

void Qv_CTabBeam::OnDragLeave(CWnd*) { StopDragScroll(); }

void Qv_CTabBeam::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    int t = client.PtInRect(point) ? CalcTabFromOffset(point.x) : -1;
    const bool tips = m_pToolTip && m_pToolTip->m_hWnd;
    if (t >= 0) {
        if ((flags & MK_LBUTTON) && !m_bOwnDrag) {
            // The first move with the button down starts the drag, when tabs may move here.
            if (m_pTabMoveWnd && m_pTabMoveWnd == GetParent()) DragAndDrop(t);
        } else if (tips && t != m_nTipTab) {
            ShowTip(t);
        }
    } else if (tips) {
        HideTip();
    }
    Default();
}

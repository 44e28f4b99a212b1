/*
 * Creates a triangular size grip and keeps it in the corner of its parent. Create makes the
 * window, cuts it to the region from CreateResizeMarkerRegion and places it through
 * OnParentSizeChanged, which the parent must call again after each change of its size. Until
 * Create has succeeded, the placing and hit-testing methods do nothing or return FALSE.
 */
#include "resize_marker.h"

#include "mfc/message_map.h"
#include "win32/regions.h"
#include "win32/window_regions.h"

BEGIN_MESSAGE_MAP(AF_CResizeMarker, CScrollBar)
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

HRGN CreateResizeMarkerRegion(int width, int height) {
    HRGN region = ::CreateRectRgn(0, 0, width, height);
    for (int y = 0; y < height; ++y) {
        // Cuts the left part of the row away: at 17 x 17, row 0 loses all 17 pixels and row 16
        // loses one, which leaves the lower-right triangle.
        HRGN row = ::CreateRectRgn(0, y, width - y, y + 1);
        ::CombineRgn(region, region, row, RGN_DIFF);
        ::DeleteObject(row);
    }
    return region;
}

BOOL AF_CResizeMarker::Create(CWnd* pParent) {
    if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
    const CRect rect(0, 0, ::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    // Created without WS_VISIBLE; OnParentSizeChanged shows it once it is in place to be shown.
    if (!CScrollBar::Create(WS_CHILD | WS_CLIPSIBLINGS | SBS_SIZEGRIP, rect, pParent, 0)) return FALSE;
    HRGN region = CreateResizeMarkerRegion(rect.Width(), rect.Height());
    // After a successful SetWindowRgn the system owns the region, so it is deleted here just on
    // failure.
    if (!::SetWindowRgn(m_hWnd, region, FALSE)) ::DeleteObject(region);
    OnParentSizeChanged();
    return TRUE;
}

void AF_CResizeMarker::OnParentSizeChanged() {
    if (!GetSafeHwnd()) return;
    CWnd* parent = GetParent();
    if (!parent) return;
    if (::IsZoomed(parent->m_hWnd)) {
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_SHOW);
    CRect client;
    parent->GetClientRect(&client);
    CRect mine;
    GetWindowRect(&mine);
    // A 17 x 17 grip in a 400 x 300 client area goes to (383, 283). The grip's own rectangle is in
    // screen coordinates, so just its size is used.
    MoveWindow(client.right - mine.Width(), client.bottom - mine.Height(), mine.Width(), mine.Height(), TRUE);
}

BOOL AF_CResizeMarker::PtInRect(CPoint point) const {
    if (!GetSafeHwnd()) return FALSE;
    CRect mine;
    GetWindowRect(&mine);
    return mine.PtInRect(point);
}

int AF_CResizeMarker::IsRTL() const { return GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL) ? 1 : 0; }

// Asks the dialog for no keys, so Tab and the arrows keep their dialog meaning.
UINT AF_CResizeMarker::OnGetDlgCode() { return 0; }

// The grip never keeps the focus: it goes straight back to where it came from.
void AF_CResizeMarker::OnSetFocus(CWnd* pOldWnd) {
    if (pOldWnd && ::IsWindow(pOldWnd->m_hWnd)) {
        ::SetFocus(pOldWnd->m_hWnd);
        return;
    }
    CScrollBar::OnSetFocus(pOldWnd);
}

// In a mirrored layout the grip stands at the left, so it reports the left corner.
LRESULT AF_CResizeMarker::OnNcHitTest(CPoint) { return IsRTL() ? HTBOTTOMLEFT : HTBOTTOMRIGHT; }

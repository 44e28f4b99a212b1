/*
 * Keeps a bitmap with a hot flag, and paints the face, then a state-dependent frame, then the
 * image on top. The first mouse move asks Windows for hover and leave messages; these set and
 * clear the flag and invalidate the button, so the next paint shows the change.
 */
#include "frames/translation/translation_viewer_button.h"

#include "win32/user.h"

BEGIN_MESSAGE_MAP(AF_CTranslationViewerButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEHOVER()
END_MESSAGE_MAP()

AF_CTranslationViewerButton::AF_CTranslationViewerButton() = default;
AF_CTranslationViewerButton::~AF_CTranslationViewerButton() = default;

void AF_CTranslationViewerButton::SetBitmap(UINT id) {
    m_bitmap.DeleteObject();
    m_bitmap.LoadBitmap(id);
    BITMAP bm{};
    // Without a window the bitmap stays loaded but nothing is resized. A 16 x 16 image gives a 22
    // x 22 button, which DrawItem's centring turns into a 3-pixel margin.
    if (!m_hWnd || !m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm)) return;
    SetWindowPos(nullptr, 0, 0, bm.bmWidth + 6, bm.bmHeight + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AF_CTranslationViewerButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, kFace);
    // The frame of a push button over the face just filled.
    if (drawItem->itemState & ODS_SELECTED)
        ::DrawFrameControl(drawItem->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_TRANSPARENT);
    else if (m_bHot || (drawItem->itemState & ODS_FOCUS))
        ::DrawFrameControl(drawItem->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_TRANSPARENT);
    BITMAP bm{};
    if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&bm)) return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(&m_bitmap);
    const int x = (r.left + r.right) / 2 - bm.bmWidth / 2;
    const int y = (r.top + r.bottom) / 2 - bm.bmHeight / 2;
    // Black pixels are left out, so the face and frame show through them.
    dc->TransparentBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, bm.bmWidth, bm.bmHeight, RGB(0, 0, 0));
    mem.SelectObject(old);
}

void AF_CTranslationViewerButton::OnMouseMove(UINT flags, CPoint point) {
    // A leave request is used up once delivered, so OnMouseLeave clears the flag and the next
    // entry asks again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    CButton::OnMouseMove(flags, point);
}

void AF_CTranslationViewerButton::OnMouseHover(UINT, CPoint) {
    m_bHot = true;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void AF_CTranslationViewerButton::OnMouseLeave() {
    m_bTracking = false;
    m_bHot = false;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

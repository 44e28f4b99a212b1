/*
 * Supplies a view's painting, its activation by mouse and its self-deletion. Painting runs
 * OnPrepareDC before OnDraw on the same context, and a click makes the view its frame's active
 * one.
 */
#include "mfc/view.h"

#include "mfc/frame_wnd.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CView::OnPrepareDC(CDC*) {}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    // The focus moves only inside the active top-level window, so activating a view in the
    // background does not pull the user over.
    if (bActivate && IsTopParentActive()) ::SetFocus(m_hWnd);
}

void CView::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc) {
        CDC* dc = CDC::FromHandle(hdc);
        OnPrepareDC(dc);
        OnDraw(dc);
    }
    ::EndPaint(m_hWnd, &ps);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // A refused activation must leave both the active view and the focus alone.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->GetActiveView() != this) frame->SetActiveView(this);
        return result;
    }
    // With no parent frame to manage activation, the view takes the focus itself, unless it or one
    // of its children already has it.
    HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) ::SetFocus(m_hWnd);
    return result;
}

// The last message of a window's life ends here, so views must be allocated with new and not
// touched after destruction.
void CView::PostNcDestroy() { delete this; }

/*
 * Divides a parent's client area among its child windows. Children whose ids fall in the given
 * range receive one shared layout record by WM_SIZEPARENT, so each answers with the space its
 * predecessors left, and the left-over child gets the remainder. A query makes the same walk
 * without a deferred move and reports the result through lpRectParam.
 */
#include "mfc/size_parent.h"
#include "mfc/wnd.h"
#include "win32/coordinates.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    // A query leaves hDWP null, so calls made with its layout record move nothing.
    if (!lpLayout || !lpLayout->hDWP || !hWnd || !lpRect) return;
    // DeferWindowPos can return a different handle, so the new one must replace the old. A null
    // result makes later calls return early.
    lpLayout->hDWP =
        ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                         lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    if (!m_hWnd) return;
    AFX_SIZEPARENTPARAMS layout{};
    const bool query = (nFlag & ~static_cast<UINT>(reposNoPosLeftOver)) == reposQuery;
    layout.bStretch = bStretch;
    layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);

    HWND leftOver = nullptr;
    // The walk follows the children's Z order, which therefore decides who claims space first.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // Tested before the range, so the left-over child is not asked for space even if its id
        // lies inside it.
        if (id == nIDLeftOver) {
            leftOver = child;
        } else if (id >= nIDFirst && id <= nIDLast && CWnd::FromHandlePermanent(child)) {
            ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }

    if (query) {
        if (!lpRectParam) return;
        // A stretched query reports the rectangle still free; otherwise it reports the total size,
        // placed at the origin.
        if (bStretch)
            *lpRectParam = layout.rect;
        else
            *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        return;
    }
    if (nIDLeftOver && leftOver && !(nFlag & reposNoPosLeftOver)) {
        if ((nFlag & reposExtra) && lpRectParam) {
            // Here lpRectParam holds margins, not a position: left 2 and right 3 narrow a width of
            // 100 to 95.
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        AfxRepositionWindow(&layout, leftOver, &layout.rect);
    }
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

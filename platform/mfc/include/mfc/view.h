// CView: a frame's pane that draws itself through OnDraw. Views here hold no document; the
// frame tells them through OnActivateView when they become or stop being its active view.
// Views are made on the heap: the object deletes itself when its window is gone (a view kept
// elsewhere overrides PostNcDestroy).
#pragma once

#include "mfc/dc.h"
#include "mfc/wnd.h"

class CFrameWnd;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override = default;

    // Draws the view's contents on a prepared context.
    virtual void OnDraw(CDC* pDC) = 0;

protected:
    friend class CFrameWnd;

    virtual void OnPrepareDC(CDC* pDC);
    // The activated view takes the focus when its top-level frame is active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    afx_msg void OnPaint();
    // A click makes the view its frame's active view, or outside a frame takes the focus
    // unless the focus is already inside the view.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

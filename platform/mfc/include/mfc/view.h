// CView: a frame's pane that draws itself through OnDraw. Views here hold no document; the
// frame tells them through OnActivateView when they become or stop being its active view.
// They do not delete themselves when their window goes.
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
    // A click makes the view its frame's active view.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};

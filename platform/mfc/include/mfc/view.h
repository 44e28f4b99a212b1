// The framework's view: a child window that, clicked, takes the focus, and that deletes its
// object when its window is gone (views are made on the heap).
#pragma once

#include "mfc/wnd.h"

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;

protected:
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

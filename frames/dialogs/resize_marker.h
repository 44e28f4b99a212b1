// The triangular size grip in a sizable dialog's lower-right corner: a size-grip scroll bar
// cut to a right triangle, which follows the corner of its parent's client area and hides
// while the parent is maximised.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/scroll_bar.h"

class AF_CResizeMarker : public CScrollBar {
public:
    AF_CResizeMarker() = default;
    ~AF_CResizeMarker() override = default;

    using CScrollBar::Create;
    BOOL Create(CWnd* pParent);
    // Follows the parent's new size: hidden while it is maximised, else in its corner.
    void OnParentSizeChanged();
    // Whether a screen point lies in the grip's window rectangle; FALSE without a window.
    BOOL PtInRect(CPoint point) const;

protected:
    int IsRTL() const;

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()
};

// The grip's window region for a width x height rectangle: row y keeps its last y pixels.
HRGN CreateResizeMarkerRegion(int width, int height);

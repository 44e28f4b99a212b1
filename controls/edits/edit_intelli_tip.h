// AF_CEditIntelliTip: the intelli edit's parameter tip: a token's display strings side by
// side, the current argument's in bold. It never becomes active or takes the focus.
#pragma once

#include "controls/tooltips/tool_tip.h"
#include "mfc/array.h"

class AF_CEditIntelliTip : public AF_CToolTip {
public:
    AF_CEditIntelliTip();
    ~AF_CEditIntelliTip() override;

    using AF_CToolTip::Create;
    BOOL Create(CWnd* parent) override;
    void SetDisplayStrings(CStringArray& strings);
    void SetHightlightTextIndex(int index);
    int GetHighlightTextIndex() const { return m_nHighlight; }
    const CStringArray& GetDisplayStrings() const { return m_strings; }
    // Shows the tip at the point with the size its strings need, without activating it.
    BOOL ShowIntelliTip(CPoint& topLeft);
    // The size ShowIntelliTip gives the window: the strings' widths + 8, the tallest + 4.
    CSize MeasureIntelliTip();

    afx_msg void OnPaint();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

protected:
    HFONT FontOf(INT_PTR index) const;

    CStringArray m_strings;
    int m_nHighlight;
    HFONT m_hBoldFont;

    DECLARE_MESSAGE_MAP()
};

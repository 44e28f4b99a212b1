// Qv_CTabWnd: a workbook-style container. Several panes (usually views) share the client area,
// one of them shown at a time, and a tab beam along the bottom picks it. Beside the beam the
// window can carry a horizontal scroll bar, behind a splitter the user drags, and a vertical
// scroll bar down the right edge; both belong to the tab window and scroll the shown pane.
#pragma once

#include "frames/tabs/tab_beam.h"
#include "frames/tabs/tab_wnd_geometry.h"
#include "mfc/afxwin.h"

// What the tab window tells its panes; lParam is 0.
inline constexpr UINT WM_QV_TABWND_ATTACHED = 0x7C1;     // sent on attaching; wParam: the pane's tab
inline constexpr UINT WM_QV_TABWND_ACTIVATED = 0x7C4;    // posted to the pane shown; wParam: its tab
inline constexpr UINT WM_QV_TABWND_DEACTIVATED = 0x7C5;  // posted to the pane hidden, before the above;
                                                         // wParam: the tab current before the switch

class Qv_CTabWnd : public CWnd {
    DECLARE_DYNCREATE(Qv_CTabWnd)
public:
    static constexpr UINT kHorzScrollBarId = 0xEA00;
    static constexpr UINT kVertScrollBarId = 0xEA10;
    static constexpr UINT kBeamId = 0xEA01;

    Qv_CTabWnd();
    ~Qv_CTabWnd() override;
    Qv_CTabWnd(const Qv_CTabWnd&) = delete;
    Qv_CTabWnd& operator=(const Qv_CTabWnd&) = delete;

    using CWnd::Create;
    // WS_HSCROLL and WS_VSCROLL in the style ask for the tab window's own scroll bars.
    BOOL Create(CWnd* parent, DWORD style, UINT id);

    // Adds a pane (a hidden child of the tab window) with a tab titled `title`; the first pane
    // becomes the active one. Returns the pane.
    CWnd* AttachWnd(CWnd* pane, LPCWSTR title);
    // Shows the pane in place of the active one. A pane without a tab, or a window with no
    // active pane yet, changes nothing and posts nothing.
    void SwitchTab(CWnd* pane);
    CWnd* GetActivePane() const { return m_pActivePane; }
    Qv_CTabBeam* GetTabBeam() const { return m_pBeam; }

    // Places the children; with beamOnly only the bottom strip.
    void RecalcLayout(BOOL beamOnly);
    // SB_HORZ, SB_VERT or SB_BOTH.
    void ShowScrollBar(UINT bar, BOOL show);
    void GetInsideRect(CRect& rect) const;
    // Draws the splitter; with no context, invalidates its place.
    virtual void OnDrawSplitter(CDC* dc, const CRect& rect);

    int GetBeamWidth() const { return m_nBeamWidth; }
    int GetStripHeight() const { return m_nStripHeight; }
    BOOL IsTracking() const { return m_bTracking; }

protected:
    BOOL CreateCommon(CWnd* parent, DWORD style, UINT id);
    BOOL CreateScrollBarCtrl(DWORD style, UINT id);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg LRESULT OnTabSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);

    // Gathers a child's move into the deferred set: one pixel outside the nominal rectangle,
    // nothing when it is there already. A scroll bar too small to draw itself gets a border.
    void DeferBarPos(HDWP& hdwp, HWND wnd, const qv::tabs::Placement& place, bool scrollBar);

    BOOL m_bHasHScroll;
    BOOL m_bHasVScroll;
    Qv_CTabBeam* m_pBeam;
    CWnd* m_pActivePane;
    int m_nBeamWidth;
    int m_nLastWidth;
    int m_nSplitterWidth;
    int m_nVScrollWidth;
    int m_nHScrollHeight;
    int m_nStripHeight;
    BOOL m_bTracking;
    int m_nScaledBeamWidth;

private:
    qv::tabs::TabWndFigures Figures() const;
    CRect SplitterRect() const;
    int ArrowAreaWidth() const;
    int TabOf(CWnd* pane) const;
    // The pane that is a view becomes its frame's active view.
    static void ActivateView(CWnd* pane);
    // The split cursor when the client point is on the splitter.
    void UpdateCursor(CPoint point);
    HWND Child(UINT id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr; }

    HCURSOR m_hSplitCursor = nullptr;

    DECLARE_MESSAGE_MAP()
};

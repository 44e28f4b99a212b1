// AF_CTabBeamBar: the control bar along the bottom of a routine's frame. It puts a tab beam
// with a tab per view of the routine (AF_CTabBar) on the left, a horizontal scroll bar for
// the current view (AF_CTabBeamScrollBar) on the right, and between them a splitter
// (AF_CTabBeamSplitter) that shares the width; the profile keeps the splitter's place. Each
// tab's data object is the host's AF_CTabExtra: it is told of the scroll bar's activation and
// scrolling and gives the tab's right-click menu.
#pragma once

#include "frames/tabs/tab_beam.h"
#include "mfc/control_bar.h"
#include "mfc/menu.h"
#include "mfc/scroll_bar.h"

class AF_CTabBeamBar;

// What the host attaches to each tab of the bar.
class AF_CTabExtra : public CObject {
public:
    // The bar's scroll bar was activated by the mouse while this tab is current.
    virtual void ScrollbarActivated() = 0;
    // Loads the tab's right-click menu (its first submenu is shown) into the menu object.
    virtual void GetPopupMenu(CMenu& menu) = 0;
    // A horizontal scroll message of the bar's scroll bar while this tab is current.
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) = 0;
};

class AF_CTabBar : public Qv_CTabBeam {
public:
    AF_CTabBar();
    // Deletes the data objects the tabs do not own themselves; the tabs delete theirs.
    ~AF_CTabBar() override;

    void Initialize(AF_CTabBeamBar* bar) { m_pBar = bar; }
    // The tab last right-clicked; -1 when none was hit.
    int GetMenuTabIndex() const { return m_nMenuTabIndex; }

protected:
    bool IsTabSwitchingOnDragAllowed() override;

    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);

    int m_nMenuTabIndex;
    AF_CTabBeamBar* m_pBar;

private:
    friend class AF_CTabBeamBar;
    void BringFrameToTop();

    DECLARE_MESSAGE_MAP()
};

class AF_CTabBeamScrollBar : public CScrollBar {
public:
    AF_CTabBeamScrollBar() = default;
    void Initialize(AF_CTabBeamBar* bar) { m_pBar = bar; }

protected:
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);

    AF_CTabBeamBar* m_pBar = nullptr;

    DECLARE_MESSAGE_MAP()
};

class AF_CTabBeamSplitter : public CWnd {
public:
    AF_CTabBeamSplitter();

    using CWnd::Create;
    bool Create(CRect& rect, AF_CTabBeamBar* bar);
    int GetSplitterPos() const { return m_nPosition; }
    void SetSplitterPos(int position) { m_nPosition = position; }

    // The least width the bar leaves each side of the splitter: 4 thumbs and 20 pixels, as
    // the metrics stood when the library was loaded.
    static const int ms_nMinimumPaneWidth;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnPaint();

    AF_CTabBeamBar* m_pBar;
    CPoint m_ptAnchor;  // where the drag started, in the splitter's coordinates
    bool m_bButtonDown;
    bool m_bCaptured;
    int m_nPosition;  // the left edge in the bar's client coordinates

    DECLARE_MESSAGE_MAP()
};

class AF_CTabBeamBar : public CControlBar {
public:
    AF_CTabBeamBar();
    ~AF_CTabBeamBar() override = default;

    using CWnd::Create;
    // The bar, docked at the bottom, with its three children; the window creation's result.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // ---- tabs: the tab bar's operations ----
    void InsertTab(int atCurrent, LPCWSTR text, AF_CTabExtra* data, int ownsData, int width, HMENU menu,
                   HBITMAP bitmap);
    void DeleteTab(int index) { m_wndTabBar.DeleteTab(index); }
    void SetCurSel(int index) { m_wndTabBar.SetCurSel(index); }
    int GetCurSel() const { return m_wndTabBar.GetCurSel(); }
    int GetPrevSel() const { return m_wndTabBar.GetPrevSel(); }
    int GetCount() const { return m_wndTabBar.GetCount(); }
    CString GetTabText(int index) const { return m_wndTabBar.GetTabText(index); }
    void SetTabText(int index, CString text) { m_wndTabBar.SetTabText(index, text); }
    void SetTabBitmap(int index, HBITMAP bitmap) { m_wndTabBar.SetTabBitmap(index, bitmap); }
    HBITMAP GetTabBitmap(int index) const { return m_wndTabBar.GetTabBitmap(index); }
    void ScrollActiveTabIntoView() { m_wndTabBar.ScrollActiveTabIntoView(); }
    int GetMenuTabIndex() const { return m_wndTabBar.GetMenuTabIndex(); }
    void SetResize() { m_wndTabBar.SetResizeTabs(TRUE); }
    // The tab's new full text, fitted; answers its first line.
    CString ShrinkTextForTab(CString text, int tab) { return m_wndTabBar.DetermineTextForTabs(text, tab); }
    void ShrinkTextForTab() { m_wndTabBar.DetermineTextForResizeRoutine(); }
    // Null for an index at or beyond the tabs; a negative one raises the framework's
    // invalid-argument exception.
    AF_CTabExtra* GetTabExtraData(int tab) const;

    // ---- the scroll bar (SB_CTL) ----
    AF_CTabBeamScrollBar& GetHScrollBar() { return m_wndScrollBar; }
    void SetHScrollRange(int minPos, int maxPos, BOOL redraw);
    // Answers the previous position.
    int SetHScrollPos(int pos, BOOL redraw);
    void SetHScrollInfo(int minPos, int maxPos, int pos, BOOL redraw);
    // A failed query leaves the outputs as they were.
    void GetHScrollRange(int* minPos, int* maxPos);
    int GetHScrollPos();
    void GetHScrollInfo(int* minPos, int* maxPos, int* pos);

    // ---- the host's hooks ----
    virtual void ScrollbarActivated();
    virtual void GetPopupMenu(int tab, CMenu& menu);
    virtual DWORD GetRoutineUID(int tab);
    virtual bool IsTabSwitchingOnDragAllowed();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // Puts the children where the splitter says, without repainting them, and invalidates the bar.
    void AlignAllMyChildren();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void SetDisplayStyle(TabDisplayStyles style) { m_wndTabBar.SetDisplayStyle(style); }

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);

    AF_CTabBar m_wndTabBar;
    AF_CTabBeamScrollBar m_wndScrollBar;
    AF_CTabBeamSplitter m_wndSplitter;
    int m_nBarHeight;

private:
    friend class AF_CTabBeamSplitter;
    AF_CTabExtra* CurrentExtra() const;

    DECLARE_MESSAGE_MAP()
};

// Where the bar keeps the splitter's place in the application's profile.
inline constexpr const char16_t* QV_TABBAR_PROFILE_SECTION = u"Routine Window";
inline constexpr const char16_t* QV_TABBAR_PROFILE_ENTRY = u"Routine Tab Splitter";

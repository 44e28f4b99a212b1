// Qv_CTabBeam: a strip of tabs along the bottom of a window, in the manner of a workbook's sheet
// tabs. The current tab is drawn joined to the area above; two arrow buttons at the left end
// scroll tabs that do not fit into view, and when the tabs still do not fit the longest texts
// are shortened with "...". Display style 1 draws rounded tabs with two text lines, every other
// style angled tabs with one line.
#pragma once

#include <unordered_set>

#include "frames/tabs/tab_bream_drop_target.h"
#include "frames/tabs/tab_geometry.h"
#include "frames/tabs/tab_info.h"
#include "controls/tooltips/bitmap_display_tool_tip.h"
#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/gdi_objects.h"
#include "mfc/map.h"

class CFrameWnd;

enum TabDisplayStyles { eAngledTabs = 0, eRoundedTabs = 1 };

// What a beam tells its notify window (or its parent) and its tab-move window; lParam is 0.
inline constexpr UINT WM_QV_TAB_SELCHANGED = 0x785;  // wParam: the new current tab
inline constexpr UINT WM_QV_TAB_DBLCLK = 0x786;      // wParam: the current tab
inline constexpr UINT WM_QV_TAB_MOVED = 0x788;       // wParam: the current tab, the one moved
// The timer that scrolls the strip while a drag hovers over the arrow buttons.
inline constexpr UINT_PTR QV_TABBEAM_DRAGSCROLL_TIMER = 10;

class Qv_CTabBeam : public CWnd {
    DECLARE_DYNAMIC(Qv_CTabBeam)
public:
    Qv_CTabBeam();
    ~Qv_CTabBeam() override;
    Qv_CTabBeam(const Qv_CTabBeam&) = delete;
    Qv_CTabBeam& operator=(const Qv_CTabBeam&) = delete;

    void SetDisplayStyle(TabDisplayStyles style) { m_eDisplayStyle = style; }
    void SetResizeTabs(BOOL resize) { m_bResizeTabs = resize; }

    using CWnd::Create;
    // Creates the window and its colours, brushes, pen, fonts and arrow bar; FALSE when the
    // window could not be created.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The window class "Qv_CTabBeam" for windows made from dialog templates: each gets a beam
    // of its own, which deletes itself when its window is gone.
    static LPCWSTR RegisterClassW();
    static void UnregisterClassW();
    static LRESULT WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static CMapPtrToWord _qvregmap;

    void CreateFonts();
    void DestroyFonts();
    void CreateBrushes();

    // ---- tabs ----
    void InsertTab(BOOL atCurrent, LPCWSTR text, CObject* data, BOOL ownsData, int width, HMENU menu, HBITMAP bitmap);
    void DeleteTab(int index);
    // An index outside the array raises the framework's invalid-argument exception.
    Qv_CTabInfo* GetTab(int index) const;
    int FindTab(CObject* data) const;
    int GetCount() const { return m_nCount; }
    int GetCurSel() const { return m_nCurrent; }
    int GetPrevSel() const { return m_nPrevious; }
    // Selection by the program: the tab becomes current and marked, the texts are fitted again;
    // no notification. An index beyond the tabs changes nothing; a negative one raises the
    // framework's invalid-argument exception before anything changes.
    void SetCurSel(int index);
    void SetTabText(int index, CString text);
    void SetTabText(CObject* data, CString text);
    CString GetTabText(int index) const;
    CString GetTabText(CObject* data) const;
    void SetTabBitmap(int index, HBITMAP bitmap);
    HBITMAP GetTabBitmap(int index) const;
    void AdjustTabSize(int index);

    // ---- geometry ----
    int CalcTabOffset(int index) const;
    int CalcTabFromOffset(int x) const;
    int CalcLastVisibleTab() const;
    int CalcFirstVisibleTab(int index) const;
    int CalcTabMidpoint(int index) const;
    int CalcTotalTabWidth() const;
    int GetFirstVisibleTab() const { return m_nFirstVisible; }
    int GetTabHeight() const { return m_nTabHeight; }
    BOOL AreTextsShortened() const { return m_bTextsShortened; }

    void DrawTab(CDC* dc, int index);

    // ---- scrolling and fitting ----
    // 0: to the first tab; 1: one tab left; 2: one tab right; 3: as far right as possible.
    void Scroll(int code);
    void ScrollActiveTabIntoView();
    // The longest and the excess count only tabs that can still be shortened; with normal texts
    // that is every tab of more than three characters.
    int FindLongestTab() const;
    void ShortenLongestTab();
    BOOL CheckTabsForExcess() const;
    BOOL CanShortenTab(int index) const;
    void RestoreTabsToOriginal();
    void DetermineTextForTabs();
    CString DetermineTextForTabs(CString text, int index);
    void DetermineTextForResizeRoutine();

    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}

    // ---- selection by the mouse ----
    void SetNotifyWnd(CWnd* wnd) { m_pNotifyWnd = wnd; }
    void SetTabMoveNotifyWnd(CWnd* wnd) { m_pTabMoveWnd = wnd; }
    // Selection by a click at a point of the beam; tells the notify window when it changed.
    void SwitchToTab(CPoint point);
    // Moves a tab with its data, menu and bitmap; `to` may be the count (the end).
    void MoveTab(int from, int to);
    // A tab dropped on the near half of its target lands before it, on the far half after it.
    void CalcDestTab(int source, int& dest, CPoint point);

    // ---- dragging tabs ----
    // The tab drag format "QvLib Tab ID Drag Format": one 32-bit tab index on global memory.
    static CLIPFORMAT ms_cfQVLIBTabIDDrag;
    // Runs a drag of the tab as the drag source.
    void DragAndDrop(int index);
    // The index in the drag data; 0 when the format is absent or its block is too small.
    int GetTabIndexFromDataSource(COleDataObject* data);
    BOOL RegisterAsDropTarget();
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keys, CPoint point);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;
    // The tab whose tip was set up last; -1 when none.
    int GetTipTab() const { return m_nTipTab; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    void SetupResources();
    void ShrinkText(CString& text);
    void DrawRoundedTab(CDC* dc, int index);
    void DrawAngleTab(CDC* dc, int index);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnCtlColorScrollbar(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnToolTipShow(UINT id, NMHDR* header, LRESULT* result);

    virtual bool IsTabSwitchingOnDragAllowed() { return false; }

    CFont* m_pBoldFont;
    CFont* m_pNormalFont;
    COLORREF m_crCurrentText;
    COLORREF m_crOtherText;
    COLORREF m_crOrdinaryFill;
    COLORREF m_crSelectedFill;
    COLORREF m_crBackground;
    CBrush* m_pOrdinaryBrush;
    CBrush* m_pSelectedBrush;
    CBrush* m_pFrameBrush;
    CPen* m_pShadowPen;
    CObArray* m_pTabs;
    int m_nCount;
    int m_nCurrent;
    int m_nFirstVisible;
    int m_nPrevious;
    int m_nSlant;
    int m_nArrowAreaWidth;
    int m_nTabHeight;
    BOOL m_bArrowsShown;
    TabDisplayStyles m_eDisplayStyle;
    CScrollBar* m_pArrowBar;
    BOOL m_bResizeTabs;
    BOOL m_bTextsShortened;
    CWnd* m_pNotifyWnd;
    CWnd* m_pTabMoveWnd;
    BOOL m_bOwnDrag;
    int m_nDragScrollDirection;  // 1 left, 2 right
    UINT_PTR m_nDragScrollTimer;  // 0 when none runs
    Qv_CTabBreamDropTarget m_dropTarget;
    AF_CBitmapDisplayToolTip* m_pToolTip;

private:
    class FitModel;
    friend class FitModel;

    qv::tabs::StripFigures Figures() const;
    qv::tabs::TabWidths Widths() const;
    int AvailableWidth() const;
    // Makes the current tab `index`: the old and the new current tab are measured in another font.
    void SetCurrent(int index);
    // The width of a tab as its lines stand, in the bold font for the current tab.
    int MeasureTab(CDC& dc, Qv_CTabInfo& tab, bool bold);
    void SetWidth(Qv_CTabInfo& tab, int width);
    void MarkDirty(Qv_CTabInfo& tab);
    // One shortening step on one tab.
    void ShortenTab(int index, CDC& dc);
    // The arrow bar's range and enabling after the tabs changed.
    void UpdateArrowBar();
    // Colours, fonts and the arrow bar of a beam made through the window class.
    void SetUpFromWindow();
    // The arrow bar at the left of the client area, made once, disabled until there are tabs.
    void CreateArrowBar();
    // Marks every tab from `tab` toward the current one, the current one excluded.
    void MarkRange(int tab);
    void InvalidateTabArea();
    void StopDragScroll();
    // The dragged tab and the tab under the point when the data are this beam's own drag of a
    // tab that may move (1 to count - 1) onto a tab that may take it (1 on); false otherwise.
    bool AcceptableDrop(COleDataObject* data, CPoint point, int* source, int* target);

    // The data object of the drag this beam runs; only its data count as a tab drag.
    IDataObject* m_pOwnDragData = nullptr;
    // Each beam keeps its own, so that two beams never take each other's tip for theirs.
    int m_nTipTab = -1;
    // The tip's text for tab t as the parent frame answers it; false without a frame.
    bool AskTipText(int tab, CString& text);
    void ShowTip(int tab);
    void HideTip();

    // The strip's whole width: the tabs' widths with a slant each.
    long long TotalWidthWithSlants() const { return m_nWidthTotal + static_cast<long long>(m_nCount) * m_nSlant; }
    // The sum of the tabs' widths, kept as they change, and of the least width each can take.
    long long m_nWidthTotal;
    long long m_nWidthFloor;
    // Tabs whose lines or width may differ from those of their full text.
    std::unordered_set<Qv_CTabInfo*> m_dirty;
    unsigned m_nFontGeneration;

    DECLARE_MESSAGE_MAP()
};

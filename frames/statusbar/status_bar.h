// The environment's status bar: every pane is drawn by its pane item, with a tip per pane,
// a clock pane (ID_INDICATOR_TIME) kept up to date once a second, animated pane images
// stepped on the same tick, and a progress control that can cover the first pane.
#pragma once

#include <memory>

#include "frames/statusbar/pane_item_array.h"
#include "mfc/afxcmn.h"
#include "resources/resource.h"

// The clock pane is ID_INDICATOR_TIME (resources/resource.h).
inline constexpr UINT_PTR AF_STATUSBAR_CLOCK_TIMER = 555;

class AF_CStatusBar : public CStatusBar {
public:
    AF_CStatusBar();
    ~AF_CStatusBar() override;

    // The base creation with a size grip.
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT id = AFX_IDW_STATUS_BAR) override;
    using CStatusBar::Create;
    // Default items for the ids; the panes are not owner-drawn.
    virtual BOOL SetIndicators(const UINT* ids, int count);
    // The items become clones of `items` and draw their panes.
    virtual BOOL SetIndicators(AF_CPaneItemArray& items);
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    AF_CPaneItemArray& GetPaneItemArray() { return m_paneItems; }
    AF_CStatusBarPaneItem* GetPaneItem(UINT id) { return m_paneItems.GetPaneItem(id); }
    // The clock pane's format, in wcsftime's notation.
    void SetClockFormat(CString& format) { m_strClockFormat = format; }
    const CString& GetClockFormat() const { return m_strClockFormat; }
    void SetPaneWidth(int index, int width);
    // One item's flag, or every item's for a negative index.
    void ShowDefaultTipAlways(int index, bool always);
    void InitForProgressBar(int lower, int upper, int step);
    void SetProgressPos(int pos);
    void HideProgresss();
    CProgressCtrl& GetProgressCtrl() { return m_progress; }
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip.get(); }

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Makes (or with recreate, makes anew) the tooltip control with one tool per pane, keyed
    // by the pane's index + 1; with tools already there, moves them to the panes.
    void SetupOrUpdateToolTipsToolTip(BOOL recreate);
    CString FormattedTime() const;

    afx_msg void OnDestroy();
    afx_msg void OnUpdateIndicatorTime(CCmdUI* ui);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    CString m_strClockFormat;
    CProgressCtrl m_progress;
    AF_CPaneItemArray m_paneItems;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    // The answers to the tooltip's text requests: wide, and narrow for TTN_NEEDTEXTA.
    std::unique_ptr<WCHAR[]> m_pTipBuffer;
    std::unique_ptr<char[]> m_pNarrowTipBuffer;

    DECLARE_MESSAGE_MAP()
};

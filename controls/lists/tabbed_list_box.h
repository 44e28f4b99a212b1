// AF_CTabbedListBox: an owner-drawn list box (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) whose item
// texts hold tab-separated columns standing at pixel tab stops. A column text that does not
// fit before the next stop ends in " ... "; only such clipped cells get a tooltip, shown in
// place with the cell's whole text after the second move over it. An AF_CTabTitleBar made by
// CreateHeader above the list sets the tab stops when its separators are dragged.
//
// Tokens after the one at the last tab stop are not drawn: the list shows exactly the columns
// its stops define, as its hit test and tips do.
#pragma once

#include "controls/lists/tab_title_bar.h"
#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/cstring.h"
#include "mfc/list.h"
#include "mfc/list_box.h"
#include "mfc/tooltip_ctrl.h"

class AF_CTabbedListBox : public CListBox {
public:
    AF_CTabbedListBox();
    ~AF_CTabbedListBox() override;

    AF_CTabbedListBox(const AF_CTabbedListBox&) = delete;
    AF_CTabbedListBox& operator=(const AF_CTabbedListBox&) = delete;

    void SetTabStops(const CWordArray& stops);
    void GetTabStops(CWordArray* stops) const;
    CString GetItemText(int index) const;
    CString GetCurSelText() const;
    // FALSE for no titles, more titles than stops, or a bar whose window cannot be made; a
    // second header replaces the first.
    BOOL CreateHeader(UINT id, const CStringList& titles);
    void UseTooltipParent() { m_bUseTooltipParent = TRUE; }
    BOOL GetToolTipText(NMTTDISPINFOW* info, LRESULT* result);
    AF_CTabTitleBar* GetHeader() const { return m_pTitleBar; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnTabTitleFieldChanged();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipShow(UINT id, NMHDR* header, LRESULT* result);

protected:
    int GetItemFromPoint(const CPoint& point);
    int ItemFromPoint(CPoint& point);
    CString GetTextUnderPoint(const CPoint& point, int item, int& column);
    CString GetTabbedTextUnderPoint(const CPoint& point, const CString& text, int& column);

    void CreateToolTip();
    void AddTool();
    void DeleteTool();
    bool OwnsTip(const NMHDR* header) const;
    void FillTipText(NMTTDISPINFOW* info);

    CWordArray m_TabStops;
    AF_CTabTitleBar* m_pTitleBar;
    CString m_strLastCellText;
    int m_nHitItem;
    BOOL m_bUseTooltipParent;
    CToolTipCtrl* m_pToolTip;
    WCHAR* m_pTipText;
    CRect m_rcTip;

    DECLARE_MESSAGE_MAP()
};

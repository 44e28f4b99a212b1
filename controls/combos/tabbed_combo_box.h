// AF_CTabbedComboBoxEx: a look-ahead combo box whose drop-down list shows tab-separated
// columns. At the list window's first colour request the combo attaches a tabbed list box to
// it (columns, " ... " marks and tips for clipped cells) and sizes the drop-down to the widest
// item; items are added to and searched in the list window directly. Its edit completes typed
// text from the list and routes every text change through the combo, which selects it all.
//
// Create the combo owner-drawn with strings (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS): a list box
// takes its drawing style at creation. The base's own edit object is never made; this combo's
// edit object takes the edit at its first colour request.
#pragma once

#include "controls/combos/look_ahead_combo_box.h"
#include "controls/edits/look_ahead_edit.h"
#include "controls/lists/tabbed_list_box.h"

class AF_CTabbedComboBoxEx;

class QV_CTabbedComboBoxListBox : public AF_CTabbedListBox {
public:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    DECLARE_MESSAGE_MAP()
};

class QV_CTabbedComboBoxEditControl : public AF_CLookAheadEdit {
public:
    QV_CTabbedComboBoxEditControl() : m_pCombo(nullptr) {}

    void SetParentCombo(AF_CTabbedComboBoxEx* combo) { m_pCombo = combo; }
    using AF_CLookAheadEdit::Lookup;
    BOOL Lookup(CString& text) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

protected:
    AF_CTabbedComboBoxEx* m_pCombo;

    DECLARE_MESSAGE_MAP()
};

class AF_CTabbedComboBoxEx : public AF_CLookAheadEditComboBox {
public:
    AF_CTabbedComboBoxEx();
    ~AF_CTabbedComboBoxEx() override;

    using AF_CLookAheadEditComboBox::Create;
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;

    // In the list window, attached or not yet attached.
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int FindString(int start, LPCWSTR text) const;
    CString GetCurSelDisplayText() const;

    virtual bool SetEditText(const CString& text);
    virtual void SetupHorzScrollExtent();

    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    QV_CTabbedComboBoxListBox& GetTabbedList() { return m_List; }
    QV_CTabbedComboBoxEditControl* GetTabbedEdit() const { return m_pTabbedEdit; }

    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg void OnDestroy();

protected:
    virtual void SetupHorzScrollExtent(HWND list);
    virtual QV_CTabbedComboBoxEditControl* GetEditControl();
    // The list window: the attached one, else the one the combo box reports.
    HWND ListWindow() const;

    QV_CTabbedComboBoxListBox m_List;
    QV_CTabbedComboBoxEditControl* m_pTabbedEdit;

    DECLARE_MESSAGE_MAP()
};

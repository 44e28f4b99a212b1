// AF_CLookAheadEditComboBox: a combo box whose edit completes what the user types from the
// combo box's own items. The edit of a drop-down combo box is taken over by an
// AF_CLookAheadEditComboBox_Edit; Enter and Esc typed there go to the combo box's virtual
// OnEditReturn, Up and Down drop the list.
#pragma once

#include "controls/edits/name_edit.h"
#include "mfc/afxwin.h"
#include "mfc/combo_box.h"

class AF_CLookAheadEditComboBox;

// The edit's base: the name edit. The combo edit starts with validation off, so it takes
// every character; a caller that switches validation on gets the name rules.
using AF_CLookAheadEditComboBox_EditBase = Qv_CValidatNameControl;

class AF_CLookAheadEditComboBox_Edit : public AF_CLookAheadEditComboBox_EditBase {
public:
    AF_CLookAheadEditComboBox_Edit();
    ~AF_CLookAheadEditComboBox_Edit() override;

    void Initialize(AF_CLookAheadEditComboBox* combo) { m_pComboBox = combo; }
    AF_CLookAheadEditComboBox* GetComboBox() const { return m_pComboBox; }

    using AF_CLookAheadEditComboBox_EditBase::Lookup;
    // Completes from the combo box's items (a case-insensitive prefix search).
    BOOL Lookup(CString& text) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    AF_CLookAheadEditComboBox* m_pComboBox;

    DECLARE_MESSAGE_MAP()
};

class AF_CLookAheadEditComboBox : public CComboBox {
public:
    AF_CLookAheadEditComboBox();
    ~AF_CLookAheadEditComboBox() override;

    AF_CLookAheadEditComboBox(const AF_CLookAheadEditComboBox&) = delete;
    AF_CLookAheadEditComboBox& operator=(const AF_CLookAheadEditComboBox&) = delete;

    // A COMBOBOX window through the virtual Create below.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // TRUE when the window was made, whether or not an edit could be attached.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void PreSubclassWindow() override;

    BOOL AttachEditControl();
    BOOL IsEditControlAttached() const;
    AF_CLookAheadEditComboBox_Edit* GetLookAheadEdit() const { return m_pEdit; }

    BOOL GetSelectOnLookup() const { return m_bSelectOnLookup; }
    void SetSelectOnLookup(BOOL select) { m_bSelectOnLookup = select; }

    // Enter (13) and Esc (27) typed in the edit; the base does nothing.
    virtual BOOL OnEditReturn(UINT ch);
    virtual AF_CLookAheadEditComboBox_Edit* CreateEditControl();

protected:
    // Set by combo boxes that make their edit themselves, later.
    BOOL m_bNoAutoAttach;
    AF_CLookAheadEditComboBox_Edit* m_pEdit;
    BOOL m_bSelectOnLookup;

    DECLARE_MESSAGE_MAP()
};

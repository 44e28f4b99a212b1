// The condition and action dialog: a condition beside "Condition:", rows of labels and values
// in groups, warnings (the first with the large exclamation icon, the others with the small
// warning triangle and, if asked, a check box), a prompt, and a row of buttons whose captions
// and command ids the caller chooses. It lays itself out at run time from what it was given
// and answers the command id that ended it; the check boxes can be read after it closed.
#pragma once

#include "controls/combos/trunc_static_ctrl.h"
#include "mfc/afxwin.h"
#include "mfc/array.h"

// A label: the first of a group is the group's label, the others label a value each.
class CStaticTextItem {
public:
    CStaticTextItem() = default;
    virtual ~CStaticTextItem() = default;
    CStaticTextItem(const CStaticTextItem&) = default;
    CStaticTextItem& operator=(const CStaticTextItem&) = default;

    CString m_strText;
    bool m_bGroupLabel = false;
    // Pixels, filled by the layout.
    int m_nWidth = 0;
    int m_nLeft = 0;
    int m_nTop = 0;
};

// A value, shown in a truncating static beside its item label.
class CTruncStaticTextItem {
public:
    CTruncStaticTextItem() = default;
    virtual ~CTruncStaticTextItem() = default;
    CTruncStaticTextItem(const CTruncStaticTextItem&) = default;
    CTruncStaticTextItem& operator=(const CTruncStaticTextItem&) = default;

    CString m_strText;
    // TRUE keeps the beginning of a text too long for its row, FALSE its end.
    bool m_bKeepLeft = true;
};

class CWarningItem {
public:
    CWarningItem() = default;
    virtual ~CWarningItem() = default;
    CWarningItem(const CWarningItem&) = default;
    CWarningItem& operator=(const CWarningItem&) = default;

    CString m_strText;
    bool m_bHasCheckbox = false;
    UINT m_nCheckboxId = 0;
    bool m_bChecked = false;
    bool m_bEnabled = true;
};

class AF_CConditionActionDlg : public CDialog {
public:
    using Callback = BOOL (*)(UINT id, void* context);

    explicit AF_CConditionActionDlg(CWnd* parent = nullptr);
    ~AF_CConditionActionDlg() override;

    AF_CConditionActionDlg(const AF_CConditionActionDlg&) = delete;
    AF_CConditionActionDlg& operator=(const AF_CConditionActionDlg&) = delete;

    void SetTitle(LPCWSTR title) { m_strTitle = title; }
    // FALSE, the caption unchanged, when the string does not exist.
    BOOL SetTitle(UINT stringId);
    // An empty condition hides the "Condition:" line.
    void SetConditionText(LPCWSTR text) { m_strCondition = text; }
    void SetPromptText(LPCWSTR text) { m_strPrompt = text; }
    void SetHelpContext(UINT helpContext) { m_nHelpContext = helpContext; }
    // One caption per string id; FALSE at the first missing string (the later captions stay
    // empty).
    BOOL SetButtonStringIDs(const CUIntArray& stringIds);
    BOOL SetButtonStringIDs(UINT first, ...);  // ended by 0
    // The buttons' command ids in row order; every button enabled.
    void SetButtonCmdIDs(const CUIntArray& commandIds);
    void SetButtonCmdIDs(UINT first, ...);  // ended by 0
    // 0: the first button.
    void SetDefaultButton(UINT commandId) { m_nDefaultButton = commandId; }
    // Before the dialog runs: stored for the button; while it runs: on the live button.
    void EnableButton(UINT commandId, BOOL enable);
    void SetButtonPressCallback(Callback callback, void* context) {
        m_pfnButtonPressed = callback;
        m_pButtonContext = context;
    }
    void SetCheckboxClickCallback(Callback callback, void* context) {
        m_pfnCheckboxClicked = callback;
        m_pCheckboxContext = context;
    }
    void DisableF1Help() { m_bF1Help = FALSE; }

    // A group: the first id's string as its label, the others as item labels. FALSE at the
    // first missing string (the labels before it stay); an empty list throws the framework's
    // invalid-argument exception.
    BOOL AddGroupLabelAndItemLabels(const CUIntArray& stringIds);
    BOOL AddGroupLabelAndItemLabels(UINT first, ...);  // ended by 0
    // The value on the row of the next item label.
    void AddGroupItemValue(LPCWSTR text, bool keepLeft);
    // Warnings without a check box; FALSE at the first missing string.
    BOOL AddWarnings(const CUIntArray& stringIds);
    BOOL AddWarnings(UINT first, ...);     // ended by 0
    BOOL AddWarnings(LPCWSTR first, ...);  // ended by a null pointer; TRUE
    // FALSE, nothing added, for a missing string or a check-box id outside 2501 to 2600.
    BOOL AddWarning(UINT stringId, bool hasCheckbox, UINT checkboxId, bool checked);
    void EnableCheckbox(UINT checkboxId, BOOL enable);
    // The first warning with that check-box id; false when there is none. Kept up to date by
    // the clicks, and valid after the dialog closed.
    bool IsWarningCheckboxChecked(UINT checkboxId) const;

    // Owned by the safe owner when no parent was given; the command id that ended it.
    INT_PTR DoModal() override;

    UINT GetHelpId() const { return m_nHelpContext + 0x20000; }

    static constexpr UINT c_nFirstButtonId = 1;
    static constexpr UINT c_nLastButtonId = 2500;
    static constexpr UINT c_nFirstCheckboxId = 2501;
    static constexpr UINT c_nLastCheckboxId = 2600;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void CalcConstants();
    CSize GetActualDialogBaseUnits() const;
    void CalcButtonWidths();
    int CalcMinClientWidthForButtons() const;
    int CalcMinDlgWidthForButtons() const;
    void CalcGroupLabelWidths();
    void CalcItemLabelWidths();
    void SetGroupLabelsLeftPos();
    void SetItemLabelsLeftPos();
    void CalcLabelTopPositions();
    void CalcWarningPositions();
    void CalcPromptPosition();
    int GetMinDialogHeight() const;
    // How much a control must grow for the text: wrapped at 35 % of the work area (at most
    // 448 pixels) when it is wider.
    void CalcTextControlDxDy(CWnd* control, const CString& text, CSize& grow);
    // The rectangle keeps its top, left and right; its bottom goes down to as many of the
    // heights it had as the text is estimated to take lines.
    void CalcTextControlDy(CRect& rect, const CString& text, bool checkBox);
    void CreateButtonWindows();
    void CreateGroupLabelsAndItemLabels();
    void CreateItemValueControls();
    void CreateWarningControls();
    void CreatePromptControl();
    HICON LoadLargeExclamationIcon() const;
    int FindButton(UINT commandId) const;
    BOOL ButtonPresent(UINT commandId) const { return FindButton(commandId) != -1; }
    int FindCheckbox(UINT checkboxId) const;

    afx_msg void OnButtonPressed(UINT id);
    afx_msg void OnCheckboxClicked(UINT id);
    void OnHelp();
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Esc and the Close box may end it: by the cancel rule, or whenever no button exists.
    BOOL CancelAllowed() const { return m_bCancelAllowed || m_nButtonsMade == 0; }
    void UpdateCloseCommand();
    // The layout and the controls of a previous showing.
    void FreeLayout();
    CRect ControlRect(const CWnd& control) const;
    HFONT DialogFont() const;

    CStatic m_ctrlCondition;
    CStatic m_ctrlConditionLabel;
    BOOL m_bControlsMade = FALSE;
    Callback m_pfnButtonPressed = nullptr;
    void* m_pButtonContext = nullptr;
    Callback m_pfnCheckboxClicked = nullptr;
    void* m_pCheckboxContext = nullptr;
    CString m_strCondition;
    CString m_strTitle;
    CString m_strPrompt;
    UINT m_nHelpContext = 0;
    UINT m_nDefaultButton = 0;
    BOOL m_bF1Help = TRUE;
    BOOL m_bCancelAllowed = FALSE;
    CButton* m_pButtons = nullptr;
    int m_nButtonsMade = 0;
    CStringArray m_astrCaptions;
    CUIntArray m_anCommandIds;
    CUIntArray m_anButtonEnabled;
    CUIntArray m_anButtonWidths;

    // Dialog units, and their pixel values once the dialog's font is known.
    static constexpr int c_nButtonWidthDu = 29;
    static constexpr int c_nButtonHeightDu = 14;
    static constexpr int c_nGapDu = 5;
    static constexpr int c_nSideMarginDu = 7;
    static constexpr int c_nBottomMarginDu = 7;
    static constexpr int c_nLineHeightDu = 9;
    static constexpr int c_nRowGapDu = 3;
    int m_nMinButtonWidth = 0;
    int m_nButtonHeight = 0;
    int m_nGap = 0;
    int m_nSideMargin = 0;
    int m_nBottomMargin = 0;
    int m_nLineHeight = 0;
    int m_nRowGap = 0;

    CArray<CStaticTextItem, CStaticTextItem> m_aLabels;
    CStatic* m_pLabelControls = nullptr;
    CArray<CTruncStaticTextItem, CTruncStaticTextItem> m_aValues;
    AF_CTruncStaticCtrl* m_pValueControls = nullptr;
    CArray<CWarningItem, CWarningItem> m_aWarnings;
    CArray<CObject*, CObject*> m_aWarningControls;
    CArray<CRect, CRect> m_aWarningRects;
    CRect m_rcPrompt;
    CStatic* m_pPromptControl = nullptr;
    // The small warning triangle the warnings after the first share; statics never destroy
    // the icons they show, so it goes with the layout.
    HICON m_hSmallWarningIcon = nullptr;
};

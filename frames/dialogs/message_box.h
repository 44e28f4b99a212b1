// The environment's own message box: a standard icon, a prompt from the string table and a
// row of buttons whose captions and command ids the caller chooses. The box sizes itself to
// its text and button row and centres itself; DoModal answers the id of the closing button.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/array.h"

class AF_CMessageBox : public CDialog {
public:
    using ButtonPressCallback = BOOL (*)(UINT commandId, void* context);

    explicit AF_CMessageBox(CWnd* parent = nullptr);
    ~AF_CMessageBox() override;

    void SetTitle(LPCWSTR title);
    BOOL SetTitle(UINT stringId);
    // FALSE when the string is missing or cannot be formatted; the prompt is then empty.
    BOOL SetPromptText(UINT stringId, ...);
    BOOL SetButtonStringIDs(const CUIntArray& stringIds);
    BOOL SetButtonStringIDs(UINT first, ...);
    void SetButtonCmdIDs(const CUIntArray& commandIds);
    void SetButtonCmdIDs(UINT first, ...);
    void SetDefaultButton(UINT commandId) { m_defaultButton = commandId; }
    void SetStandardMessageIcon(UINT icon) { m_icon = icon; }
    void SetButtonPressCallback(ButtonPressCallback callback, void* context) {
        m_callback = callback;
        m_callbackContext = context;
    }
    void DisableF1Help() { m_f1Help = FALSE; }

    INT_PTR DoModal() override;

    const CString& GetPrompt() const { return m_prompt; }
    UINT GetHelpId() const { return m_promptId + 0x30000; }

protected:
    BOOL OnInitDialog() override;

    void CalcConstants();
    CSize GetActualDialogBaseUnits() const;
    void CalcButtonWidths();
    int CalcMinClientWidthForButtons() const;
    int CalcMinDlgWidthForButtons() const;
    void CalcTextControlDxDy(CSize& grow);
    void CreateButtonWindows();
    HICON LoadStandardMessageIcon() const;
    int FindButton(UINT commandId) const;
    BOOL ButtonPresent(UINT commandId) const { return FindButton(commandId) != -1; }
    BOOL CancelAllowed() const;

    afx_msg void OnButtonPressed(UINT id);
    void OnHelp();
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void DeleteButtons();
    void CenterInWorkArea();

    CStatic m_text;
    ButtonPressCallback m_callback = nullptr;
    void* m_callbackContext = nullptr;
    UINT m_defaultButton = 0;
    UINT m_icon = 0x30;
    CString m_prompt;
    CString m_title;
    UINT m_promptId = 0;
    BOOL m_f1Help = TRUE;
    BOOL m_cancelAllowed = FALSE;
    CButton* m_buttons = nullptr;
    int m_buttonsMade = 0;
    CStringArray m_captions;
    CUIntArray m_commandIds;
    CUIntArray m_buttonWidths;

    // Dialog units, and their pixel values once the dialog's font is known.
    static constexpr int kButtonWidthDu = 29;
    static constexpr int kButtonHeightDu = 14;
    static constexpr int kGapDu = 5;
    static constexpr int kSideMarginDu = 7;
    static constexpr int kBottomMarginDu = 7;
    int m_minButtonWidth = 0;
    int m_buttonHeight = 0;
    int m_gap = 0;
    int m_sideMargin = 0;
    int m_bottomMargin = 0;
};

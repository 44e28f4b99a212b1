// Asks whether to save before an operation: Yes, Yes To All, No or Cancel (and Help). The
// answer is the dialog result, or one of the save answer codes.
#pragma once

#include "mfc/afxwin.h"

inline constexpr LONG AF_S_SAVE_YES = 0x42800;
inline constexpr LONG AF_S_SAVE_NO = 0x42801;
inline constexpr LONG AF_S_SAVE_CANCEL = 0x42802;
inline constexpr LONG AF_S_SAVE_YESTOALL = 0x42803;

// The dialog result of Yes To All.
inline constexpr int AF_IDYESTOALL = 3100;

class Qv_CSaveOptionsMessageBox : public CDialog {
public:
    Qv_CSaveOptionsMessageBox(UINT promptId, UINT type, CWnd* parent);
    Qv_CSaveOptionsMessageBox(LPCWSTR prompt, UINT type, CWnd* parent);

    LONG GetAFReturnCode() const { return m_returnCode; }

    afx_msg void OnYes();
    afx_msg void OnNo();
    afx_msg void OnYestoall();
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void AdjustDialog();

    DECLARE_MESSAGE_MAP()

private:
    CString m_question;
    UINT m_type;
    LONG m_returnCode = AF_S_SAVE_NO;
};

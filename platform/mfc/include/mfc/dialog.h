// CDialog: a dialog box from a template resource or an in-memory template, modeless (Create,
// CreateIndirect) or modal (DoModal, on the dialog manager's modal loop). The object is
// attached to the dialog window as it is created, so OnInitDialog and the message map see the
// dialog's first messages; IDOK and IDCANCEL go to OnOK and OnCancel.
#pragma once

#include "mfc/data_exchange.h"
#include "mfc/wnd.h"
#include "win32/dialogs.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless dialogs.
    using CWnd::Create;
    virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // The same with the module whose resources the dialog's controls load from (icons, bitmaps).
    BOOL CreateIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit, HINSTANCE hInst);
    // Sets the in-memory template DoModal uses instead of the resource.
    BOOL InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally, owned by GetSafeOwner(m_pParentWnd), which the modal loop
    // disables; EndDialog's result, or -1 when it could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Fills the controls from the members (UpdateData(FALSE)); when that fails the dialog
    // ends with -1.
    virtual BOOL OnInitDialog();
    // Takes the controls' data back (UpdateData(TRUE)) and ends with IDOK unless that failed.
    virtual void OnOK();
    virtual void OnCancel();

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    LPCWSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The window the dialog is owned by: the parent given, else the application's main window.
    HWND OwnerWindow() const;

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst = nullptr);
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// The dialog procedure of the framework's dialogs: WM_INITDIALOG goes to OnInitDialog.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Pages: dialogs made from their own templates as hidden child windows of a hosting dialog,
// laid over a placeholder of the host, that tell the host whenever their pending edits change.
// AF_COptionCategoryDialog is the page of an option category.
#pragma once

#include <cstddef>
#include <vector>

#include "mfc/afxwin.h"

class AF_CContainedDialog : public CDialog {
    DECLARE_DYNAMIC(AF_CContainedDialog)
public:
    AF_CContainedDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~AF_CContainedDialog() override = default;

    using CDialog::Create;
    virtual BOOL Create(CWnd* pParentWnd);
    virtual void PositionDialogOnReferenceWindow(CWnd* pReference);
    virtual void ShowDialog(BOOL bShow);
    virtual BOOL ApplyEdits() { return TRUE; }
    virtual void SetModified(BOOL bModified);

    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsModified() const { return m_bModified; }
    // The template's own width and height, in dialog units; (0, 0) without the template.
    CSize GetDialogSizeFromTemplate() const;

protected:
    BOOL m_bRestyle = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    UINT m_nTemplateId;
    BOOL m_bCreated = FALSE;
    BOOL m_bModified = FALSE;
};

class AF_COptionCategoryDialog : public AF_CContainedDialog {
    DECLARE_DYNAMIC(AF_COptionCategoryDialog)
public:
    AF_COptionCategoryDialog(UINT nIDTemplate, CWnd* pParentWnd);

    virtual void ResetToDefaults() { SetModified(FALSE); }
    virtual BOOL DoesThisDialogSupportReset() { return FALSE; }
    virtual void EnableDialog(BOOL bEnable);

protected:
    void RegisterForAppFrameworkNotification(UINT code);

    DECLARE_MESSAGE_MAP()
};

// Turns a dialog template (DLGTEMPLATE or DLGTEMPLATEEX) into one for a hidden, borderless child:
// its style becomes WS_CHILD | DS_CONTROL, keeping only DS_SETFONT. FALSE when the bytes are
// too short to hold a style.
bool QvRestyleAsChildTemplate(std::vector<BYTE>& bytes);
// The width and height a template states, in dialog units; (0, 0) when the bytes are too short.
CSize QvTemplateDialogUnits(const BYTE* bytes, std::size_t size);

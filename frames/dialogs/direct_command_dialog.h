// The direct-command dialog: the options dialog's tree and pages for commands sent to the
// controller, with an Execute button, a group-shutdown button, an error line and a danger
// warning. It is a child window the host creates modeless in one of its own windows, and it
// deletes itself when its window is destroyed. Tree items show folders, or a bitmap or an
// image of their category.
#pragma once

#include "mfc/image_list.h"
#include "options_dialog.h"

class AF_CDirectCommandDialog : public AF_COptionsDialog {
public:
    explicit AF_CDirectCommandDialog(CWnd* pParent = nullptr);
    ~AF_CDirectCommandDialog() override;

    // The window OK and Cancel destroy; none at first, and then they destroy the dialog.
    void SetCloseTarget(CWnd* pTarget) { m_pCloseTarget = pTarget; }
    CWnd* GetCloseTarget() const { return m_pCloseTarget; }

    // Selects the command with that name.
    void SetCategory(CString* pName);
    CString GetSelectedCategoryName();
    void SetFocustoTree();

    virtual void OnGroupShutDown() {}

protected:
    void EnableExecuteButton(BOOL bEnable);
    void SetErrorTextField(CString text);
    HTREEITEM GetTreeItemFromName(CString* pName);
    using AF_COptionsDialog::SearchForDialog;
    HTREEITEM SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, const CString& name);

    BOOL OnInitDialog() override;
    HTREEITEM AddACategoryToTree(AF_COptionCategory* pCategory, HTREEITEM hParent) override;
    void PerformDialogResize(const CSize& change) override;
    void PostNcDestroy() override;

    afx_msg void OnExecute() {}
    afx_msg void OnGroupShutDownButton();
    afx_msg void OnClose();
    afx_msg void OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);

    CWnd* m_pCloseTarget = nullptr;
    CImageList m_commandImages;

    DECLARE_MESSAGE_MAP()
};

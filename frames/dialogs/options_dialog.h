// The options dialog: a tree of categories on the left and the selected category's page on
// the right under a gradient caption. Pages are made when first shown, items of pages with
// pending edits carry "*", OK and Apply apply every pending page in order, stopping at the
// first that refuses, and the dialog grows once so that the largest page fits.
#pragma once

#include "container_dialog.h"
#include "controls/indicators/gradiant_bar.h"
#include "mfc/afxcmn.h"
#include "mfc/map.h"
#include "option_category.h"

class AF_COptionsDialog : public AF_CContainerDialog {
    DECLARE_DYNAMIC(AF_COptionsDialog)
public:
    explicit AF_COptionsDialog(CWnd* pParent = nullptr);
    AF_COptionsDialog(CWnd* pParent, UINT nIDTemplate);
    ~AF_COptionsDialog() override;

    virtual void AddCategories(AF_COptionCategoryList* pList) { m_pCategories = pList; }
    virtual void AddATopLevelCategory(AF_COptionToplevelCategory* pCategory);
    virtual void RemoveATopLevelCategory(AF_COptionToplevelCategory* pCategory);
    virtual BOOL ContainerEnabled() { return TRUE; }

    void OnContainedDlgModified(BOOL bModified, AF_CContainedDialog* pPage) override;
    void RegisterForAppFrameworkNotification(UINT code) { m_registered.SetAt(code, 0); }
    HTREEITEM GetCurrentItem() const { return m_hCurrentItem; }

protected:
    virtual void RemoveAllCategories();
    virtual UINT GetTaskHelpID() { return 0; }
    virtual BOOL FillTreeWithCategories();
    virtual BOOL AddATopLevelCategoryToTree(AF_COptionToplevelCategory* pCategory);
    virtual BOOL AddASubCategoryToTree(AF_COptionSubCategory* pCategory, HTREEITEM hParent);
    virtual HTREEITEM AddACategoryToTree(AF_COptionCategory* pCategory, HTREEITEM hParent);
    virtual void UpdateControlsGivenSelectedItem();
    virtual BOOL HideItemDialog(HTREEITEM hItem);
    virtual BOOL ShowItemDialog(HTREEITEM hItem);
    virtual void ResizeDialogBasedOnCategories();
    virtual void PerformDialogResize(const CSize& change);
    virtual BOOL PerformApply();

    BOOL OnInitDialog() override;
    void OnOK() override;

    BOOL IsAnyCategoryDialogModified();
    AF_COptionCategory* GetSelectedCategory();
    BOOL SelectPageByNameID(UINT nameId);
    HTREEITEM GetTreeItemFromDialog(AF_CContainedDialog* pPage);
    HTREEITEM SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, AF_CContainedDialog* pPage);
    HTREEITEM SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, UINT nameId);
    HTREEITEM SearchForCategory(CTreeCtrl* pTree, HTREEITEM hStart, AF_COptionCategory* pCategory);
    CTreeCtrl* Tree();
    AF_COptionCategory* CategoryOf(HTREEITEM hItem);

    afx_msg void OnSelchangedCategory(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnApply();
    afx_msg void OnReset();
    afx_msg void OnHelp();
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    AF_COptionCategoryList* m_pCategories = nullptr;
    CImageList m_treeImages;
    HTREEITEM m_hCurrentItem = nullptr;
    AF_CGradiantBar m_titleBar;
    CMap<UINT, UINT, UINT, UINT> m_registered;

    DECLARE_MESSAGE_MAP()

private:
    void EnableReset(AF_COptionCategory* pCategory);
    // Forgets the shown item when it belongs to a category about to be deleted.
    void ForgetCurrentIn(AF_COptionCategory* pCategory);
    CTreeCtrl m_tree;
};

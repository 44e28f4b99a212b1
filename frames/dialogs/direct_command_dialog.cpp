/*
 * Runs a modeless command dialog on the options dialog's tree and pages. The base fills the tree
 * through AddACategoryToTree, which here gives every item an image. Callers pick a command by its
 * displayed name, which leads through a tree search to the same page switch that a click causes.
 * Closing destroys a window, and the object frees itself once its own window is gone.
 */
#include "direct_command_dialog.h"

#include <algorithm>
#include <cstring>

#include "foundation/library.h"
#include "mfc/gdi_objects.h"
#include "mfc/message_map.h"
#include "resource.h"
#include "win32/static_control.h"

namespace {

constexpr COLORREF kMaskColor = RGB(255, 255, 255);
constexpr UINT kDangerIcon = 2000;

CString NameOf(AF_COptionCategory* category) {
    CString name;
    if (category) name.LoadString(category->GetNameIDS());
    return name;
}

}  // namespace

// IDOK and IDCANCEL are handled here, so neither button reaches the base's OnOK, which would apply
// the edits and call EndDialog, a call meant for modal dialogs.
BEGIN_MESSAGE_MAP(AF_CDirectCommandDialog, AF_COptionsDialog)
    ON_BN_CLICKED(IDC_DIRECT_COMMAND_EXECUTE, &AF_CDirectCommandDialog::OnExecute)
    ON_BN_CLICKED(IDC_DIRECT_COMMAND_SHUTDOWN, &AF_CDirectCommandDialog::OnGroupShutDownButton)
    ON_BN_CLICKED(IDOK, &AF_CDirectCommandDialog::OnClose)
    ON_BN_CLICKED(IDCANCEL, &AF_CDirectCommandDialog::OnClose)
    ON_NOTIFY(TVN_GETINFOTIPW, IDC_OPTIONS_TREE, &AF_CDirectCommandDialog::OnToolTipText)
END_MESSAGE_MAP()

AF_CDirectCommandDialog::AF_CDirectCommandDialog(CWnd* pParent) : AF_COptionsDialog(pParent, IDD_DIRECT_COMMAND) {}

AF_CDirectCommandDialog::~AF_CDirectCommandDialog() = default;

// The images come before the base call because that call already inserts the categories, and
// AddACategoryToTree adds to and counts m_commandImages. The list is sent to the control by id
// since m_tree is attached only inside the base call.
BOOL AF_CDirectCommandDialog::OnInitDialog() {
    if (m_commandImages.Create(IDB_DIRECT_COMMAND_FOLDERS, 16, 2, kMaskColor))
        SendDlgItemMessage(IDC_OPTIONS_TREE, TVM_SETIMAGELIST, TVSIL_NORMAL,
                           reinterpret_cast<LPARAM>(m_commandImages.GetSafeHandle()));
    AF_COptionsDialog::OnInitDialog();
    return TRUE;
}

// Without a bitmap id an item shows image 0, or 1 while selected. Otherwise one image serves both
// states: a bitmap resource is added and its new index used, and an id that loads no bitmap is
// itself the index, so 3 needs at least four images.
HTREEITEM AF_CDirectCommandDialog::AddACategoryToTree(AF_COptionCategory* pCategory, HTREEITEM hParent) {
    CTreeCtrl* tree = Tree();
    if (!tree || !pCategory) return nullptr;
    CString name;
    if (!name.LoadString(pCategory->GetNameIDS())) return nullptr;
    int image = 0;
    int selected = 1;
    if (const UINT bitmapId = pCategory->GetBitmapIDB()) {
        CBitmap bitmap;
        if (bitmap.Attach(::LoadBitmapW(QvGetInstanceHandle(), MAKEINTRESOURCEW(bitmapId)))) {
            image = selected = m_commandImages.Add(&bitmap, kMaskColor);
            if (image < 0) return nullptr;
        } else {
            // Not a bitmap of ours: an index into the images.
            if (static_cast<int>(bitmapId) >= m_commandImages.GetImageCount()) return nullptr;
            image = selected = static_cast<int>(bitmapId);
        }
    }
    HTREEITEM item = tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name, image, selected, 0, 0, 0,
                                      hParent ? hParent : TVI_ROOT, TVI_LAST);
    if (!item) return nullptr;
    tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(pCategory));
    return item;
}

void AF_CDirectCommandDialog::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(pNMHDR);
    AF_COptionCategory* category = tip ? CategoryOf(tip->hItem) : nullptr;
    // Without a description id the buffer is left as it came; a zero cchTextMax would make the
    // copy length negative.
    if (category && category->GetDescIDS() && tip->pszText && tip->cchTextMax > 0) {
        CString description;
        description.LoadString(category->GetDescIDS());
        // Cut to the buffer, its terminating NUL included.
        const int n = std::min(description.GetLength(), tip->cchTextMax - 1);
        std::memcpy(tip->pszText, static_cast<LPCWSTR>(description), static_cast<size_t>(n) * sizeof(WCHAR));
        tip->pszText[n] = 0;
    }
    if (pResult) *pResult = 1;
}

void AF_CDirectCommandDialog::EnableExecuteButton(BOOL bEnable) {
    if (CWnd* execute = GetDlgItem(IDC_DIRECT_COMMAND_EXECUTE)) execute->EnableWindow(bEnable);
    if (CWnd* shutdown = GetDlgItem(IDC_DIRECT_COMMAND_SHUTDOWN)) shutdown->EnableWindow(bEnable);
    // The static hands back the icon it showed before: ours, made by an earlier call.
    if (HICON old = reinterpret_cast<HICON>(SendDlgItemMessage(IDC_DIRECT_COMMAND_DANGER_ICON, STM_SETICON,
                                                               reinterpret_cast<WPARAM>(QvLoadSmallIcon(kDangerIcon)))))
        ::DestroyIcon(old);
    const int show = bEnable ? SW_SHOW : SW_HIDE;
    if (CWnd* danger = GetDlgItem(IDC_DIRECT_COMMAND_DANGER)) danger->ShowWindow(show);
    if (CWnd* icon = GetDlgItem(IDC_DIRECT_COMMAND_DANGER_ICON)) icon->ShowWindow(show);
}

void AF_CDirectCommandDialog::SetErrorTextField(CString text) { SetDlgItemText(IDC_DIRECT_COMMAND_ERROR, text); }

void AF_CDirectCommandDialog::PerformDialogResize(const CSize& change) {
    AF_COptionsDialog::PerformDialogResize(change);
    const int dx = change.cx > 0 ? change.cx : 0;
    const int dy = change.cy > 0 ? change.cy : 0;
    MoveControl(IDC_DIRECT_COMMAND_EXECUTE, dx, dy, 0, 0);
    MoveControl(IDC_DIRECT_COMMAND_SHUTDOWN, 0, dy, 0, 0);
    MoveControl(IDC_DIRECT_COMMAND_DANGER_ICON, 0, dy, dx, 0);
    MoveControl(IDC_DIRECT_COMMAND_DANGER, 0, dy, dx, 0);
    MoveControl(IDC_DIRECT_COMMAND_ERROR, 0, dy, dx, 0);
}

void AF_CDirectCommandDialog::SetCategory(CString* pName) {
    HTREEITEM item = GetTreeItemFromName(pName);
    CTreeCtrl* tree = Tree();
    if (!item || !tree) return;
    tree->SelectItem(item);
    // Selecting an item that is already selected sends no TVN_SELCHANGED, so the controls are
    // refreshed directly as well.
    UpdateControlsGivenSelectedItem();
}

CString AF_CDirectCommandDialog::GetSelectedCategoryName() { return NameOf(GetSelectedCategory()); }

void AF_CDirectCommandDialog::SetFocustoTree() {
    if (CWnd* tree = GetDlgItem(IDC_OPTIONS_TREE)) ::SetFocus(tree->m_hWnd);
}

HTREEITEM AF_CDirectCommandDialog::GetTreeItemFromName(CString* pName) {
    CTreeCtrl* tree = Tree();
    if (!tree || !pName || pName->IsEmpty()) return nullptr;
    // The selected item is tried first, so that a name used twice keeps the current selection
    // instead of jumping to the first match.
    HTREEITEM selected = tree->GetSelectedItem();
    if (AF_COptionCategory* category = CategoryOf(selected); category && NameOf(category) == *pName) return selected;
    return SearchForDialog(tree, tree->GetRootItem(), *pName);
}

// Searches depth first: an item, then its children, then its next sibling. Names are compared as
// loaded from the string table, so the mark that a changed page adds to its label does not matter.
HTREEITEM AF_CDirectCommandDialog::SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, const CString& name) {
    for (HTREEITEM h = hStart; h; h = pTree->GetNextSiblingItem(h)) {
        if (AF_COptionCategory* category = CategoryOf(h); category && NameOf(category) == name) return h;
        if (HTREEITEM found = SearchForDialog(pTree, pTree->GetChildItem(h), name)) return found;
    }
    return nullptr;
}

void AF_CDirectCommandDialog::OnGroupShutDownButton() { OnGroupShutDown(); }

// With no target the dialog closes itself, instead of doing nothing or following a stale
// pointer.
void AF_CDirectCommandDialog::OnClose() {
    if (m_pCloseTarget && m_pCloseTarget->GetSafeHwnd()) {
        // When the target is the dialog's host, this call also destroys the dialog and thereby
        // deletes the object, so no member may be used afterwards.
        m_pCloseTarget->DestroyWindow();
        return;
    }
    DestroyWindow();
}

void AF_CDirectCommandDialog::PostNcDestroy() {
    AF_COptionsDialog::PostNcDestroy();
    // Needs an object made with new, and has to stay the last statement because the base handler
    // still uses the object.
    delete this;
}

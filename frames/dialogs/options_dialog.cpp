/*
 * Shows a tree of categories and the page of the selected one. OnInitDialog needs m_pCategories
 * set beforehand; it fills the tree and enlarges the window for the largest page, while a page is
 * created when first shown. Each tree item carries a pointer to its category, which is how a
 * selection leads to a page and a page back to its item. Pages report edits through
 * OnContainedDlgModified, which updates the label and the buttons, and PerformApply has the pages
 * apply them.
 */
#include "options_dialog.h"

#include "contained_dialog.h"
#include "foundation/library.h"
#include "mfc/message_map.h"
#include "mfc/win_app.h"
#include "resource.h"
#include "win32/help.h"

namespace {

// The wait cursor over a search or an apply, restored however the operation ends.
class WaitCursor {
public:
    explicit WaitCursor(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~WaitCursor() { m_target->EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CCmdTarget* m_target;
};

// A trailing star on a tree label stands for pending edits; an empty label is tested first because
// it has no last character to index.
bool EndsWithMark(const CString& text) { return !text.IsEmpty() && text[text.GetLength() - 1] == u'*'; }

}  // namespace

IMPLEMENT_DYNAMIC(AF_COptionsDialog, AF_CContainerDialog)

BEGIN_MESSAGE_MAP(AF_COptionsDialog, AF_CContainerDialog)
    ON_NOTIFY(TVN_SELCHANGED, IDC_OPTIONS_TREE, &AF_COptionsDialog::OnSelchangedCategory)
    ON_BN_CLICKED(IDC_OPTIONS_APPLY, &AF_COptionsDialog::OnApply)
    ON_BN_CLICKED(IDC_OPTIONS_RESET, &AF_COptionsDialog::OnReset)
    ON_BN_CLICKED(IDC_OPTIONS_HELP, &AF_COptionsDialog::OnHelp)
    ON_MESSAGE(WM_COMMANDHELP, &AF_COptionsDialog::OnCommandHelp)
END_MESSAGE_MAP()

AF_COptionsDialog::AF_COptionsDialog(CWnd* pParent) : AF_COptionsDialog(pParent, IDD_OPTIONS) {}

AF_COptionsDialog::AF_COptionsDialog(CWnd* pParent, UINT nIDTemplate)
    : AF_CContainerDialog(nIDTemplate, pParent), m_registered(10) {}

AF_COptionsDialog::~AF_COptionsDialog() = default;

// Answers nullptr until OnInitDialog has attached the control, which lets the other methods be
// called before the window exists.
CTreeCtrl* AF_COptionsDialog::Tree() { return m_tree.GetSafeHwnd() ? &m_tree : nullptr; }

// The item data is a plain pointer that owns nothing, so an item has to leave the tree before its
// category is deleted.
AF_COptionCategory* AF_COptionsDialog::CategoryOf(HTREEITEM hItem) {
    CTreeCtrl* tree = Tree();
    if (!tree || !hItem) return nullptr;
    return reinterpret_cast<AF_COptionCategory*>(tree->GetItemData(hItem));
}

BOOL AF_COptionsDialog::OnInitDialog() {
    AF_CContainerDialog::OnInitDialog();
    if (!m_pCategories) {
        EndDialog(0);
        return FALSE;
    }
    m_tree.SubclassDlgItem(IDC_OPTIONS_TREE, this);
    FillTreeWithCategories();
    ResizeDialogBasedOnCategories();
    m_titleBar.SetGradiantBkFrom(GetSysColor(COLOR_ACTIVECAPTION));
    m_titleBar.SetGradiantBkTo(GetSysColor(COLOR_INACTIVECAPTION));
    m_titleBar.SubclassDlgItem(IDC_OPTIONS_TITLE, this);
    if (CWnd* apply = GetDlgItem(IDC_OPTIONS_APPLY)) apply->EnableWindow(IsAnyCategoryDialogModified());
    EnableReset(GetSelectedCategory());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    return TRUE;
}

// Reset is offered only for a page that exists as a window, supports it and sits in an enabled
// container. A page not created yet disables it, so UpdateControlsGivenSelectedItem shows the page
// first.
void AF_COptionsDialog::EnableReset(AF_COptionCategory* pCategory) {
    AF_COptionCategoryDialog* page = pCategory ? pCategory->GetDialog() : nullptr;
    const BOOL enable = page && page->IsCreated() && page->DoesThisDialogSupportReset() && ContainerEnabled();
    if (CWnd* reset = GetDlgItem(IDC_OPTIONS_RESET)) reset->EnableWindow(enable);
}

// From here the list owns the category, and the two removal methods delete it. Before the window
// exists it is only listed; FillTreeWithCategories inserts it later. If m_pCategories is null the
// category stays with the caller.
void AF_COptionsDialog::AddATopLevelCategory(AF_COptionToplevelCategory* pCategory) {
    if (!m_pCategories || !pCategory) return;
    m_pCategories->AddTail(pCategory);
    if (GetSafeHwnd()) AddATopLevelCategoryToTree(pCategory);
}

void AF_COptionsDialog::ForgetCurrentIn(AF_COptionCategory* pCategory) {
    CTreeCtrl* tree = Tree();
    if (!tree || !m_hCurrentItem) return;
    for (HTREEITEM h = m_hCurrentItem; h; h = tree->GetParentItem(h))
        if (CategoryOf(h) == pCategory) {
            m_hCurrentItem = nullptr;
            return;
        }
}

void AF_COptionsDialog::RemoveATopLevelCategory(AF_COptionToplevelCategory* pCategory) {
    if (!m_pCategories || !pCategory) return;
    WaitCursor wait(this);
    if (CTreeCtrl* tree = Tree()) {
        if (HTREEITEM item = SearchForCategory(tree, tree->GetRootItem(), pCategory)) {
            tree->DeleteItem(item);
            ForgetCurrentIn(pCategory);
        }
    }
    // A category that is not in the list is not deleted. The tree item went first because its data
    // points to the category.
    POSITION pos = m_pCategories->Find(pCategory);
    if (!pos) return;
    m_pCategories->RemoveAt(pos);
    delete pCategory;
}

void AF_COptionsDialog::RemoveAllCategories() {
    WaitCursor wait(this);
    if (CTreeCtrl* tree = Tree()) tree->DeleteAllItems();
    m_hCurrentItem = nullptr;
    if (!m_pCategories) return;
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) delete m_pCategories->GetNext(pos);
    m_pCategories->RemoveAll();
}

BOOL AF_COptionsDialog::FillTreeWithCategories() {
    if (!m_pCategories) return TRUE;
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) AddATopLevelCategoryToTree(m_pCategories->GetNext(pos));
    return TRUE;
}

// Inserts the parent first, as the children need its handle, and expands last, since an item
// without children cannot be expanded. The first sub-category that fails ends the work with FALSE;
// what is already inserted stays.
BOOL AF_COptionsDialog::AddATopLevelCategoryToTree(AF_COptionToplevelCategory* pCategory) {
    HTREEITEM item = AddACategoryToTree(pCategory, nullptr);
    if (!item) return FALSE;
    for (POSITION pos = pCategory->GetHeadPosition(); pos;)
        if (!AddASubCategoryToTree(pCategory->GetNext(pos), item)) return FALSE;
    if (CTreeCtrl* tree = Tree()) tree->Expand(item, TVE_EXPAND);
    return TRUE;
}

BOOL AF_COptionsDialog::AddASubCategoryToTree(AF_COptionSubCategory* pCategory, HTREEITEM hParent) {
    return AddACategoryToTree(pCategory, hParent) != nullptr;
}

// An override that chooses images has to store the category as item data too, because CategoryOf
// reads it back. A null hParent puts the item at the top level.
HTREEITEM AF_COptionsDialog::AddACategoryToTree(AF_COptionCategory* pCategory, HTREEITEM hParent) {
    CTreeCtrl* tree = Tree();
    if (!tree || !pCategory) return nullptr;
    CString name;
    if (!name.LoadString(pCategory->GetNameIDS())) return nullptr;
    HTREEITEM item = tree->InsertItem(TVIF_TEXT, name, 0, 0, 0, 0, 0, hParent ? hParent : TVI_ROOT, TVI_LAST);
    if (!item) return nullptr;
    tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(pCategory));
    return item;
}

// Switches from the page of m_hCurrentItem to that of the selected item. Painting is held back
// meanwhile, so every path after the WM_SETREDRAW with FALSE has to send it with TRUE and
// invalidate the window, or the dialog would stay unpainted. m_hCurrentItem changes last, since it
// names the page to hide on the next call.
void AF_COptionsDialog::UpdateControlsGivenSelectedItem() {
    WaitCursor wait(this);
    CTreeCtrl* tree = Tree();
    if (!tree) return;
    SendMessage(WM_SETREDRAW, FALSE);
    if (m_hCurrentItem) HideItemDialog(m_hCurrentItem);
    HTREEITEM selected = tree->GetSelectedItem();
    if (!selected) {
        SendMessage(WM_SETREDRAW, TRUE);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
        m_hCurrentItem = nullptr;
        return;
    }
    ShowItemDialog(selected);
    SendMessage(WM_SETREDRAW, TRUE);
    AF_COptionCategory* category = CategoryOf(selected);
    EnableReset(category);
    if (category && category->GetDialog()) category->GetDialog()->EnableDialog(ContainerEnabled());
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(ContainerEnabled());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    m_hCurrentItem = selected;
}

BOOL AF_COptionsDialog::HideItemDialog(HTREEITEM hItem) {
    AF_COptionCategory* category = CategoryOf(hItem);
    if (!category || !category->GetDialog()) return FALSE;
    category->GetDialog()->ShowDialog(FALSE);
    return TRUE;
}

// The title shows the description even when the category has no page, and is emptied when there is
// no description id. A page that could not be created is tried again on the next visit.
BOOL AF_COptionsDialog::ShowItemDialog(HTREEITEM hItem) {
    AF_COptionCategory* category = CategoryOf(hItem);
    if (!category) return FALSE;
    CString description;
    if (category->GetDescIDS()) description.LoadString(category->GetDescIDS());
    if (m_titleBar.GetSafeHwnd()) {
        m_titleBar.SetWindowText(description);
        ::InvalidateRect(m_titleBar.GetSafeHwnd(), nullptr, TRUE);
    }
    AF_COptionCategoryDialog* page = category->GetDialog();
    if (!page) return FALSE;
    if (!page->IsCreated() && !page->Create(this)) return FALSE;
    page->PositionDialogOnReferenceWindow(GetDlgItem(IDC_OPTIONS_PAGE_FRAME));
    page->ShowDialog(TRUE);
    return TRUE;
}

// Collects the largest page size in dialog units, converts it to pixels and enlarges the dialog if
// the frame falls short in either direction. A need of 400 by 300 pixels in a frame of 350 by 320
// asks for a change of 50 by -20.
void AF_COptionsDialog::ResizeDialogBasedOnCategories() {
    WaitCursor wait(this);
    if (!m_pCategories) return;
    CSize needed(0, 0);
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) {
        AF_COptionToplevelCategory* top = m_pCategories->GetNext(pos);
        UpdateCategoryDialogSizeMinMax(top->GetDialog(), needed);
        for (POSITION sub = top->GetHeadPosition(); sub;) UpdateCategoryDialogSizeMinMax(top->GetNext(sub)->GetDialog(), needed);
    }
    CRect pixels(0, 0, needed.cx, needed.cy);
    MapDialogRect(&pixels);
    CWnd* frame = GetDlgItem(IDC_OPTIONS_PAGE_FRAME);
    if (frame) {
        CRect client;
        frame->GetClientRect(&client);
        if (client.Width() < pixels.Width() || client.Height() < pixels.Height())
            PerformDialogResize(CSize(pixels.Width() - client.Width(), pixels.Height() - client.Height()));
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void AF_COptionsDialog::PerformDialogResize(const CSize& change) {
    // Shrinking is not done: the -20 of such a change becomes 0, and only the width grows by 50.
    const int dx = change.cx > 0 ? change.cx : 0;
    const int dy = change.cy > 0 ? change.cy : 0;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    struct Move {
        UINT id;
        int dx, dy, dw, dh;
    };
    // Each row gives a control's shift and then its growth. The page frame takes up the new space,
    // the tree follows in height and the title and separator in width, while the buttons keep
    // their distance to the bottom edge.
    const Move moves[] = {
        {IDC_OPTIONS_PAGE_FRAME, 0, 0, dx, dy}, {IDC_OPTIONS_HELP, dx, dy, 0, 0}, {IDOK, dx, dy, 0, 0},
        {IDCANCEL, dx, dy, 0, 0},               {IDC_OPTIONS_APPLY, dx, dy, 0, 0}, {IDC_OPTIONS_RESET, 0, dy, 0, 0},
        {IDC_OPTIONS_SEPARATOR, 0, dy, dx, 0},  {IDC_OPTIONS_TITLE, 0, 0, dx, 0},  {IDC_OPTIONS_TREE, 0, 0, 0, dy},
    };
    for (const Move& m : moves) MoveControl(m.id, m.dx, m.dy, m.dw, m.dh);
}

// A first edit turns "Colors" into "Colors*"; further edits leave it, and a report of FALSE takes
// the star off again.
void AF_COptionsDialog::OnContainedDlgModified(BOOL bModified, AF_CContainedDialog* pPage) {
    CTreeCtrl* tree = Tree();
    if (!tree) return;
    HTREEITEM item = GetTreeItemFromDialog(pPage);
    if (!item) return;
    const CString text = tree->GetItemText(item);
    CString changed = text;
    if (bModified && !EndsWithMark(text))
        changed += u"*";
    else if (!bModified && EndsWithMark(text))
        changed = text.Left(text.GetLength() - 1);
    if (changed != text) tree->SetItemText(item, changed);
    if (CWnd* apply = GetDlgItem(IDC_OPTIONS_APPLY)) apply->EnableWindow(IsAnyCategoryDialogModified());
    auto* page = dynamic_cast<AF_COptionCategoryDialog*>(pPage);
    const BOOL reset = page && page->IsCreated() && page->DoesThisDialogSupportReset() && ContainerEnabled();
    if (CWnd* button = GetDlgItem(IDC_OPTIONS_RESET)) button->EnableWindow(reset);
}

// Asks the pages themselves and not the labels. A page that was never created has no controls to
// edit and is passed over.
BOOL AF_COptionsDialog::IsAnyCategoryDialogModified() {
    WaitCursor wait(this);
    if (!m_pCategories) return FALSE;
    auto pending = [](AF_COptionCategory* c) {
        AF_COptionCategoryDialog* page = c->GetDialog();
        return page && page->IsCreated() && page->IsModified();
    };
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) {
        AF_COptionToplevelCategory* top = m_pCategories->GetNext(pos);
        if (pending(top)) return TRUE;
        for (POSITION sub = top->GetHeadPosition(); sub;)
            if (pending(top->GetNext(sub))) return TRUE;
    }
    return FALSE;
}

// Goes through the pages in display order and stops at the first that refuses its edits, selecting
// its item so that the user sees it. Pages applied before it stay applied. A page without pending
// edits counts as a success.
BOOL AF_COptionsDialog::PerformApply() {
    WaitCursor wait(this);
    if (!m_pCategories) return TRUE;
    auto apply = [this](AF_COptionCategory* c) {
        AF_COptionCategoryDialog* page = c->GetDialog();
        if (!page || !page->IsCreated() || !page->IsModified() || page->ApplyEdits()) return true;
        if (CTreeCtrl* tree = Tree())
            if (HTREEITEM item = GetTreeItemFromDialog(page)) tree->SelectItem(item);
        return false;
    };
    for (POSITION pos = m_pCategories->GetHeadPosition(); pos;) {
        AF_COptionToplevelCategory* top = m_pCategories->GetNext(pos);
        if (!apply(top)) return FALSE;
        for (POSITION sub = top->GetHeadPosition(); sub;)
            if (!apply(top->GetNext(sub))) return FALSE;
    }
    return TRUE;
}

void AF_COptionsDialog::OnOK() {
    if (PerformApply()) EndDialog(IDOK);
}

AF_COptionCategory* AF_COptionsDialog::GetSelectedCategory() {
    WaitCursor wait(this);
    CTreeCtrl* tree = Tree();
    return tree ? CategoryOf(tree->GetSelectedItem()) : nullptr;
}

BOOL AF_COptionsDialog::SelectPageByNameID(UINT nameId) {
    CTreeCtrl* tree = Tree();
    if (!tree) return FALSE;
    HTREEITEM item = SearchForDialog(tree, tree->GetRootItem(), nameId);
    if (!item) return FALSE;
    // SelectItem sends TVN_SELCHANGED when the selection changes, and that handler shows the page.
    tree->SelectItem(item);
    tree->Expand(item, TVE_EXPAND);
    tree->EnsureVisible(item);
    return TRUE;
}

HTREEITEM AF_COptionsDialog::GetTreeItemFromDialog(AF_CContainedDialog* pPage) {
    CTreeCtrl* tree = Tree();
    // A null page would match the first category that has none, so it is turned away before the
    // search.
    if (!tree || !pPage) return nullptr;
    HTREEITEM selected = tree->GetSelectedItem();
    AF_COptionCategory* category = CategoryOf(selected);
    if (category && category->GetDialog() == pPage) return selected;
    return SearchForDialog(tree, tree->GetRootItem(), pPage);
}

// Searches depth first: an item, its children, then its next sibling. Starting at the first root
// item covers the whole tree.
HTREEITEM AF_COptionsDialog::SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, AF_CContainedDialog* pPage) {
    for (HTREEITEM h = hStart; h; h = pTree->GetNextSiblingItem(h)) {
        AF_COptionCategory* c = CategoryOf(h);
        if (c && c->GetDialog() == pPage) return h;
        if (HTREEITEM found = SearchForDialog(pTree, pTree->GetChildItem(h), pPage)) return found;
    }
    return nullptr;
}

HTREEITEM AF_COptionsDialog::SearchForDialog(CTreeCtrl* pTree, HTREEITEM hStart, UINT nameId) {
    for (HTREEITEM h = hStart; h; h = pTree->GetNextSiblingItem(h)) {
        AF_COptionCategory* c = CategoryOf(h);
        if (c && c->GetNameIDS() == nameId) return h;
        if (HTREEITEM found = SearchForDialog(pTree, pTree->GetChildItem(h), nameId)) return found;
    }
    return nullptr;
}

// Compares pointers only and reads nothing from pCategory, so two categories with the same name
// are told apart.
HTREEITEM AF_COptionsDialog::SearchForCategory(CTreeCtrl* pTree, HTREEITEM hStart, AF_COptionCategory* pCategory) {
    for (HTREEITEM h = hStart; h; h = pTree->GetNextSiblingItem(h)) {
        if (CategoryOf(h) == pCategory) return h;
        if (HTREEITEM found = SearchForCategory(pTree, pTree->GetChildItem(h), pCategory)) return found;
    }
    return nullptr;
}

void AF_COptionsDialog::OnSelchangedCategory(NMHDR*, LRESULT* pResult) {
    UpdateControlsGivenSelectedItem();
    if (pResult) *pResult = 0;
}

// The click leaves the focus on Apply, which is disabled once no page reports edits, so the focus
// goes back to the page or, without one, to the tree.
void AF_COptionsDialog::OnApply() {
    if (!PerformApply()) return;
    AF_COptionCategory* category = GetSelectedCategory();
    if (category && category->GetDialog() && category->GetDialog()->GetSafeHwnd())
        ::SetFocus(category->GetDialog()->GetSafeHwnd());
    else if (CTreeCtrl* tree = Tree())
        ::SetFocus(tree->GetSafeHwnd());
}

void AF_COptionsDialog::OnReset() {
    AF_COptionCategory* category = GetSelectedCategory();
    if (!category || !category->GetDialog()) return;
    category->GetDialog()->ResetToDefaults();
    // Marked as modified so that the defaults count as a pending edit, which PerformApply would
    // otherwise skip.
    category->GetDialog()->SetModified(TRUE);
}

// A task help id wins over the page's own help: an id of 5 opens topic 0x20005. With id 0 the
// request goes to the selected page, and nothing happens while that has no window.
void AF_COptionsDialog::OnHelp() {
    if (const UINT id = GetTaskHelpID()) {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0x20000 + id, HELP_CONTEXT);
        else
            ::WinHelpW(m_hWnd, nullptr, HELP_CONTEXT, 0x20000 + id);
        return;
    }
    AF_COptionCategory* category = GetSelectedCategory();
    if (category && category->GetDialog() && category->GetDialog()->GetSafeHwnd())
        category->GetDialog()->SendMessage(WM_COMMANDHELP, 0, 0);
}

LRESULT AF_COptionsDialog::OnCommandHelp(WPARAM, LPARAM) {
    OnHelp();
    return TRUE;
}

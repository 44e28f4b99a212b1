#include "controls/trees/tree_list_box.h"

#include <vector>

#include "foundation/library.h"
#include "win32/gdi.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

constexpr UINT kExpandBoxesBitmap = 2336;
constexpr int kTipTextUnits = 502;

}  // namespace

QV_CTreeListBox::QV_CTreeListBox()
    : m_pImageList(nullptr),
      m_pTipText(new WCHAR[kTipTextUnits]()),
      m_nTipRow(-1),
      m_bUseTooltipParent(FALSE),
      m_pToolTip(nullptr),
      m_nLeftGutter(0),
      m_bDrawTreeLines(true),
      m_bPositionTipsInPlace(true),
      m_tipRect{},
      m_bDisplayInColumns(true),
      m_nNextHandle(1) {
    m_expandBoxes.Attach(ImageList_LoadImageW(QvGetInstanceHandle(), MAKEINTRESOURCEW(kExpandBoxesBitmap), 16, 1,
                                              RGB(0, 0, 255), IMAGE_BITMAP, 0));
    m_tabStops.Add(11);
    m_tabStops.Add(33);
}

QV_CTreeListBox::~QV_CTreeListBox() {
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) delete m_roots[i];
    m_roots.RemoveAll();
    delete m_pToolTip;
    delete[] m_pTipText;
}

void QV_CTreeListBox::SetTabStops(const CWordArray& tabStops) {
    m_tabStops.Copy(tabStops);
    RepaintNow(true);
}

// ---- nodes and rows -------------------------------------------------------------------------

int QV_CTreeListBox::RowCount() { return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)) : 0; }

// The list box answers LB_ERR for a row that does not exist; no node sits at that address.
CTreeNode* QV_CTreeListBox::NodeAt(int row) {
    if (row < 0 || !m_hWnd) return nullptr;
    LRESULT data = ::SendMessageW(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<CTreeNode*>(data);
}

CTreeNode* QV_CTreeListBox::CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data,
                                           int handle, CTreeNode* parent) {
    return new CTreeNode(text, images, data, handle, parent);
}

void QV_CTreeListBox::Index(CTreeNode* node) { m_nodesByHandle[node->GetTreeNodeItemHandle()] = node; }

void QV_CTreeListBox::Unindex(CTreeNode* node) {
    auto it = m_nodesByHandle.find(node->GetTreeNodeItemHandle());
    if (it != m_nodesByHandle.end() && it->second == node) m_nodesByHandle.erase(it);
    for (INT_PTR i = 0; i < node->GetSize(); ++i) Unindex(node->GetAt(i));
}

CTreeNode* QV_CTreeListBox::FindNode(int handle) {
    if (handle == -1) return nullptr;
    // The index answers for the nodes made here; a handle the host changed is found by the walk.
    auto it = m_nodesByHandle.find(handle);
    if (it != m_nodesByHandle.end() && it->second->GetTreeNodeItemHandle() == handle) return it->second;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i)
        if (CTreeNode* found = m_roots[i]->FindNode(handle)) return found;
    return nullptr;
}

CTreeNode* QV_CTreeListBox::FindNodeFromItemData(DWORD data) {
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i)
        if (CTreeNode* found = m_roots[i]->FindNodeFromItemData(data)) return found;
    return nullptr;
}

int QV_CTreeListBox::GetNodeCount() {
    int count = 0;
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) count += m_roots[i]->GetNumberOfNodes();
    return count;
}

int QV_CTreeListBox::GetNodeHandle(int row) {
    if (row == -1) return -1;
    CTreeNode* node = NodeAt(row);
    return node ? node->GetTreeNodeItemHandle() : -1;
}

int QV_CTreeListBox::GetListboxIndex(int handle) {
    int rows = RowCount();
    for (int row = 0; row < rows; ++row) {
        CTreeNode* node = NodeAt(row);
        if (node && node->GetTreeNodeItemHandle() == handle) return row;
    }
    return -1;
}

int QV_CTreeListBox::GetListboxIndex(CTreeNode* node) {
    if (!node) return -1;
    int rows = RowCount();
    for (int row = 0; row < rows; ++row)
        if (NodeAt(row) == node) return row;
    return -1;
}

// ---- adding and inserting -----------------------------------------------------------------

int QV_CTreeListBox::AddItem(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentHandle,
                             int* newHandle, bool expand) {
    CTreeNode* parent = parentHandle == -1 ? nullptr : FindNode(parentHandle);
    if (parentHandle != -1 && !parent) return -1;
    int index = parent ? parent->GetNumberOfChildren() : static_cast<int>(m_roots.GetSize());
    CTreeNode* node = CreateTreeNode(text, images, data, m_nNextHandle, parent);
    return InsertItem(node, parentHandle, index, newHandle, expand);
}

int QV_CTreeListBox::AddItem(const CString& text, int image, int expandedImage, DWORD data, int parentHandle,
                             int* newHandle, bool expand) {
    QV_CImageIndexArray images;
    images.Add(image);
    images.Add(expandedImage);
    return AddItem(text, images, data, parentHandle, newHandle, expand);
}

int QV_CTreeListBox::AddItem(const CString& text, CBitmap* image, CBitmap* expandedImage, DWORD data,
                             int parentHandle, int* newHandle, bool expand) {
    // The bitmaps go into the node image list, which must have been set.
    if (!m_pImageList || !image) return -1;
    if (parentHandle != -1 && !FindNode(parentHandle)) return -1;
    const COLORREF mask = RGB(192, 192, 192);
    int normal = m_pImageList->Add(image, mask);
    int expanded = expandedImage ? m_pImageList->Add(expandedImage, mask) : normal;
    return AddItem(text, normal, expanded, data, parentHandle, newHandle, expand);
}

int QV_CTreeListBox::ParentHandleOfRow(int parentRow, bool& valid) {
    valid = true;
    if (parentRow == -1) return -1;
    if (!NodeAt(parentRow)) valid = false;
    return GetNodeHandle(parentRow);
}

int QV_CTreeListBox::AddItemByIndex(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentRow,
                                    int* newHandle, bool expand) {
    bool valid = false;
    int parentHandle = ParentHandleOfRow(parentRow, valid);
    return valid ? AddItem(text, images, data, parentHandle, newHandle, expand) : -1;
}

int QV_CTreeListBox::AddItemByIndex(const CString& text, int image, int expandedImage, DWORD data, int parentRow,
                                    int* newHandle, bool expand) {
    bool valid = false;
    int parentHandle = ParentHandleOfRow(parentRow, valid);
    return valid ? AddItem(text, image, expandedImage, data, parentHandle, newHandle, expand) : -1;
}

int QV_CTreeListBox::InsertItem(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentHandle,
                                int index, int* newHandle, bool expand) {
    CTreeNode* parent = parentHandle == -1 ? nullptr : FindNode(parentHandle);
    if (parentHandle != -1 && !parent) return -1;
    int limit = parent ? parent->GetNumberOfChildren() : static_cast<int>(m_roots.GetSize());
    if (index < 0 || index > limit) return -1;
    CTreeNode* node = CreateTreeNode(text, images, data, m_nNextHandle, parent);
    return InsertItem(node, parentHandle, index, newHandle, expand);
}

int QV_CTreeListBox::InsertItem(const CString& text, int image, int expandedImage, DWORD data, int parentHandle,
                                int index, int* newHandle, bool expand) {
    QV_CImageIndexArray images;
    images.Add(image);
    images.Add(expandedImage);
    return InsertItem(text, images, data, parentHandle, index, newHandle, expand);
}

int QV_CTreeListBox::InsertItemByIndex(const CString& text, int image, int expandedImage, DWORD data, int parentRow,
                                       int index, int* newHandle, bool expand) {
    bool valid = false;
    int parentHandle = ParentHandleOfRow(parentRow, valid);
    return valid ? InsertItem(text, image, expandedImage, data, parentHandle, index, newHandle, expand) : -1;
}

int QV_CTreeListBox::InsertItem(CTreeNode* node, int parentHandle, int index, int* newHandle, bool expand) {
    CTreeNode* parent = parentHandle == -1 ? nullptr : FindNode(parentHandle);
    int limit = parent ? parent->GetNumberOfChildren() : static_cast<int>(m_roots.GetSize());
    if ((parentHandle != -1 && !parent) || index < 0 || index > limit) {
        delete node;
        return -1;
    }
    // The node takes the next handle, whoever made it.
    node->SetHandle(m_nNextHandle++);
    node->SetParent(parent);
    node->SetLevel(parent ? parent->GetLevel() + 1 : 0);
    Index(node);
    if (newHandle) *newHandle = node->GetTreeNodeItemHandle();

    if (!parent) {
        m_roots.InsertAt(index, node);
        return ShowRoot(index, node);
    }
    // A child is shown under an expanded parent whatever the flag says; asked to expand, a
    // collapsed parent is expanded first with all its collapsed ancestors.
    bool shown = parent->IsExpanded() != FALSE;
    if (!shown && expand) {
        ExpandThisAndParent(parent);
        shown = true;
    }
    parent->InsertAt(index, node);
    parent->Expand(shown ? TRUE : FALSE);
    if (!shown) return index;
    return ShowChild(parent, index, node);
}

int QV_CTreeListBox::ShowRoot(int rootIndex, CTreeNode* node) {
    if (!m_hWnd) return -1;
    if (rootIndex == static_cast<int>(m_roots.GetSize()) - 1) {
        return static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node)));
    }
    // Directly after the rows of the roots before it and their shown descendants.
    int row = 0;
    for (int i = 0; i < rootIndex; ++i) row += 1 + m_roots[i]->ComputeNumberOfExpandedNodesShowing();
    return static_cast<int>(::SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(row),
                                           reinterpret_cast<LPARAM>(node)));
}

int QV_CTreeListBox::ShowChild(CTreeNode* parent, int childIndex, CTreeNode* node) {
    int parentRow = GetListboxIndex(parent);
    if (parentRow < 0) return -1;
    int row = parentRow + 1;
    for (int i = 0; i < childIndex; ++i) row += 1 + parent->GetAt(i)->ComputeNumberOfExpandedNodesShowing();
    return static_cast<int>(::SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(row),
                                           reinterpret_cast<LPARAM>(node)));
}

int QV_CTreeListBox::AddHeader(const CString& text) {
    int handle = -1;
    int row = AddItem(text, QV_CImageIndexArray(), 0, -1, &handle, false);
    if (CTreeNode* node = FindNode(handle)) {
        node->SetHeader(true);
        node->SetDrawLines(false);
    }
    return row;
}

int QV_CTreeListBox::AddSeparator() { return AddItem(CString(), QV_CImageIndexArray(), 0, -1, nullptr, false); }

// ---- removing ---------------------------------------------------------------------------------

BOOL QV_CTreeListBox::DeleteItemByIndex(int row) {
    CTreeNode* node = NodeAt(row);
    if (!node) return FALSE;
    Collapse(row);
    CTreeNode* parent = node->GetParent();
    CTreeNodeArray& siblings = parent ? static_cast<CTreeNodeArray&>(*parent) : m_roots;
    int at = siblings.GetNodeIndex(node);
    if (at >= 0) siblings.RemoveAt(at);
    // The row goes first, so the owner's WM_DELETEITEM never carries a freed node.
    ::SendMessageW(m_hWnd, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    Unindex(node);
    delete node;
    return TRUE;
}

BOOL QV_CTreeListBox::ResetTreeContents() {
    if (m_hWnd) ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0);
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) delete m_roots[i];
    m_roots.RemoveAll();
    m_nodesByHandle.clear();
    m_nNextHandle = 1;
    return TRUE;
}

// ---- expanding and collapsing --------------------------------------------------------------

void QV_CTreeListBox::SetRedraw(bool redraw) {
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
}

void QV_CTreeListBox::RepaintNow(bool update) {
    if (!m_hWnd) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (update) ::UpdateWindow(m_hWnd);
}

void QV_CTreeListBox::Expand(int row) {
    CTreeNode* node = row == -1 ? nullptr : NodeAt(row);
    if (!node || node->IsExpanded() || node->GetNumberOfChildren() == 0) return;
    SetRedraw(false);
    for (int i = 0; i < node->GetNumberOfChildren(); ++i)
        ::SendMessageW(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(row + 1 + i),
                       reinterpret_cast<LPARAM>(node->GetAt(i)));
    node->Expand(TRUE);
    ScrollItemIntoView(row + 1);
    SetRedraw(true);
    RepaintNow(true);
}

void QV_CTreeListBox::Collapse(int row) {
    CTreeNode* node = row == -1 ? nullptr : NodeAt(row);
    if (!node || !node->IsExpanded() || node->GetNumberOfChildren() == 0) return;
    int selected = static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0));
    SetRedraw(false);
    int shown = node->ComputeNumberOfExpandedNodesShowing();
    for (int r = row + shown; r > row; --r) {
        if (CTreeNode* below = NodeAt(r)) below->Expand(FALSE);
        ::SendMessageW(m_hWnd, LB_DELETESTRING, static_cast<WPARAM>(r), 0);
    }
    node->Expand(FALSE);
    if (selected > row && selected <= row + shown) ::SendMessageW(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SetRedraw(true);
    RepaintNow(true);
}

void QV_CTreeListBox::ExpandThisAndParent(CTreeNode* node) {
    if (!node) return;
    SetRedraw(false);
    std::vector<CTreeNode*> chain;
    for (CTreeNode* n = node; n; n = n->GetParent()) chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        CTreeNode* n = *it;
        if (!n->IsExpanded() && n->GetNumberOfChildren() > 0) {
            int row = GetListboxIndex(n);
            if (row >= 0) Expand(row);
        }
    }
    SetRedraw(true);
    RepaintNow(false);
}

void QV_CTreeListBox::CollapseAllBranches() {
    // Collapsing row i leaves the next root at row i + 1.
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) Collapse(static_cast<int>(i));
}

void QV_CTreeListBox::ScrollItemIntoView(int row) {
    int rows = RowCount();
    if (row < 0 || row > rows || rows == 0) return;
    int top = static_cast<int>(::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0));
    RECT item{};
    if (::SendMessageW(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    int height = item.bottom - item.top;
    int visible = height > 0 ? (client.bottom - client.top) / height : 0;
    // A list with no rows, or lower than one row, has nothing to scroll.
    if (visible <= 0) return;
    ::SendMessageW(m_hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(top + (row - top) / visible), 0);
}

// ---- queries ----------------------------------------------------------------------------------

DWORD QV_CTreeListBox::GetItemData(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetItemData() : 0;
}

DWORD QV_CTreeListBox::GetCurSelItemData() {
    if (!m_hWnd) return 0;
    return GetItemData(static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)));
}

int QV_CTreeListBox::GetItemLevel(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetLevel() : 0;
}

BOOL QV_CTreeListBox::IsChildNode(int row) {
    CTreeNode* node = NodeAt(row);
    return node && node->GetNumberOfChildren() == 0;
}

BOOL QV_CTreeListBox::IsChildNodeSelected() {
    if (!m_hWnd) return FALSE;
    int selected = static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0));
    return selected >= 0 && IsChildNode(selected);
}

CString QV_CTreeListBox::GetDisplayText(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetDisplayText() : CString();
}

void QV_CTreeListBox::SetDisplayText(int row, const CString& text) {
    CTreeNode* node = NodeAt(row);
    if (!node) return;
    node->SetDisplayText(text);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString QV_CTreeListBox::GetCurSelDisplayText() {
    if (!m_hWnd) return CString();
    return GetDisplayText(static_cast<int>(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)));
}

int QV_CTreeListBox::GetNormalImageIndex(int handle) {
    CTreeNode* node = FindNode(handle);
    return node ? node->GetImageIndex(0) : -1;
}

BOOL QV_CTreeListBox::IsItemEnabled(int, LONG) { return TRUE; }

BOOL QV_CTreeListBox::HasFocus() { return m_hWnd && ::GetFocus() == m_hWnd; }

BOOL QV_CTreeListBox::IsHorizontalChildrenLineToBeDrawn(int row, int level) {
    CTreeNode* node = NodeAt(row);
    while (node && node->GetLevel() != level) node = node->GetParent();
    if (!node) return FALSE;
    if (!node->GetParent()) {
        bool lastRoot = m_roots.GetSize() > 0 && m_roots[m_roots.GetSize() - 1] == node;
        if (row != 0 && !lastRoot) return FALSE;
    }
    return node->IsLastNodeOfParent();
}

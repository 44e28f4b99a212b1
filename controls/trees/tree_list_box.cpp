/*
 * Shows a tree of nodes as rows of a list box, each row's item data being a pointer to its node.
 * The nodes under m_roots are the model; the list box has rows just for the nodes shown, and
 * m_rowNodes mirrors those rows so that lookups need no window messages. Row changes pass through
 * WindowProc, which keeps the mirror in step or marks it for reading back, while batches update it
 * themselves. Handles name nodes whether shown or not; row numbers shift with changes and must be
 * looked up again afterwards.
 */
#include "controls/trees/tree_list_box.h"

#include <algorithm>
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

// The tree deletes its nodes, tooltip and tip buffer, but not m_pImageList, whose lifetime stays
// with whoever set it.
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

int QV_CTreeListBox::RowCount() { return m_hWnd ? static_cast<int>(Rows().size()) : 0; }

// Null for a negative row, a row past the end or a tree without a window, so callers may pass in
// LB_ERR from GetCurSel. A row whose item data is 0 also gives null.
CTreeNode* QV_CTreeListBox::NodeAt(int row) {
    if (row < 0 || !m_hWnd) return nullptr;
    const std::vector<CTreeNode*>& rows = Rows();
    return static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : nullptr;
}

// ---- the rows' mirror ---------------------------------------------------------------------------

std::vector<CTreeNode*>& QV_CTreeListBox::Rows() {
    // The mirror is rebuilt when a change could not be followed or when m_hWnd is not the window
    // it was read from. The reference is to the member itself, so it outlives a rebuild; iterators
    // do not.
    if (!m_bRowsInStep || m_rowsWindow != m_hWnd) ResyncRows();
    return m_rowNodes;
}

// Read back from the list, one message per row: only when a window is taken over or a change
// could not be followed.
void QV_CTreeListBox::ResyncRows() {
    m_rowNodes.clear();
    m_rowsWindow = m_hWnd;
    m_bRowsInStep = true;
    if (!m_hWnd) return;
    const int rows = GetCount();
    // The qualified call is needed because this class's own GetItemData answers the node's data,
    // not the pointer kept in the row.
    for (int row = 0; row < rows; ++row) {
        // The list box answers LB_ERR for a row that does not exist; no node sits at that address.
        const auto data = static_cast<LRESULT>(CListBox::GetItemData(row));
        m_rowNodes.push_back(data == LB_ERR ? nullptr : reinterpret_cast<CTreeNode*>(data));
    }
}

void QV_CTreeListBox::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    // The window may hold rows already, or other rows than when it was last ours.
    m_bRowsInStep = false;
}

LRESULT QV_CTreeListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETITEMDATA:
    case LB_SETCOUNT:
    case LB_DIR:
    case LB_ADDFILE: break;
    default: return CListBox::WindowProc(message, wParam, lParam);
    }
    // The mirror has to match the list before the change, since MirrorRowChange applies just the
    // difference. In a batch or a nested message the list is midway through a change, so this is
    // skipped.
    if (m_nRowBatch == 0 && m_nRowMessageDepth == 0) Rows();
    ++m_nRowMessageDepth;
    const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    --m_nRowMessageDepth;
    // A change made while another is under way (from a WM_DELETEITEM handler, say) is not
    // followed: the rows are read back when next needed.
    if (m_nRowMessageDepth > 0)
        m_bRowsInStep = false;
    else if (m_nRowBatch == 0)
        MirrorRowChange(message, wParam, lParam, result);
    return result;
}

// Applies one finished change to the mirror, using the list's own answer. A case that returns has
// left the mirror right; one that breaks reaches the last line and costs a full read at the next
// Rows().
void QV_CTreeListBox::MirrorRowChange(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result) {
    if (!m_bRowsInStep) return;
    const bool strings = m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & LBS_HASSTRINGS);
    const auto at = static_cast<std::size_t>(result);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // The row lands where the list says; with strings the item data starts as 0.
        if (result < 0 || at > m_rowNodes.size()) break;
        // Inserting at 2 into 5 entries moves entries 2 to 4 up to 3 to 5; an index equal to the
        // size appends. Without strings the list keeps lParam itself, the node pointer, as item
        // data.
        m_rowNodes.insert(m_rowNodes.begin() + static_cast<std::ptrdiff_t>(at),
                          strings ? nullptr : reinterpret_cast<CTreeNode*>(lParam));
        return;
    case LB_DELETESTRING:
        // Nothing was removed, so the mirror is still right and stays in step.
        if (result == LB_ERR) return;
        if (wParam >= m_rowNodes.size()) break;
        m_rowNodes.erase(m_rowNodes.begin() + static_cast<std::ptrdiff_t>(wParam));
        return;
    case LB_RESETCONTENT: m_rowNodes.clear(); return;
    default: break;
    }
    // Anything else is read back when next needed.
    m_bRowsInStep = false;
}

// Shows the nodes as consecutive rows. The batch count stops WindowProc from mirroring each
// insert, so the vector moves its tail once for the whole block: 100 children cost one insert, not
// 100.
void QV_CTreeListBox::InsertRows(int row, const std::vector<CTreeNode*>& nodes) {
    std::vector<CTreeNode*>& rows = Rows();
    bool followed = row >= 0 && static_cast<std::size_t>(row) <= rows.size();
    ++m_nRowBatch;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int at = row + static_cast<int>(i);
        // A row that fails or lands elsewhere would make the block insert below wrong, so the
        // mirror is read back instead.
        if (InsertString(at, reinterpret_cast<LPCWSTR>(nodes[i])) != at) followed = false;
    }
    --m_nRowBatch;
    if (followed && m_bRowsInStep)
        rows.insert(rows.begin() + row, nodes.begin(), nodes.end());
    else
        m_bRowsInStep = false;
}

// From the bottom up; each row's node ends collapsed before its row goes.
void QV_CTreeListBox::DeleteRows(int first, int count) {
    std::vector<CTreeNode*>& rows = Rows();
    bool followed = first >= 0 && static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <= rows.size();
    ++m_nRowBatch;
    // The mirror keeps the old rows until the batch ends. Deleting rows 7, 6, 5 in that order
    // leaves the rows above unmoved, so r names the same node in the list and the mirror.
    for (int r = first + count - 1; r >= first; --r) {
        // QV_CTreeListBox::Expand inserts rows for direct children alone, so a hidden node must
        // not stay marked as expanded.
        if (CTreeNode* below = NodeAt(r)) below->Expand(FALSE);
        if (DeleteString(static_cast<UINT>(r)) == LB_ERR) followed = false;
    }
    --m_nRowBatch;
    if (followed && m_bRowsInStep)
        rows.erase(rows.begin() + first, rows.begin() + first + count);
    else
        m_bRowsInStep = false;
}

// A derived class overrides this to put its own node type in the tree; InsertItem then takes the
// node over.
CTreeNode* QV_CTreeListBox::CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data,
                                           int handle, CTreeNode* parent) {
    return new CTreeNode(text, images, data, handle, parent);
}

void QV_CTreeListBox::Index(CTreeNode* node) { m_nodesByHandle[node->GetTreeNodeItemHandle()] = node; }

// Takes the node and its whole subtree out of the index. It reads the nodes, so it must run before
// they are deleted. An entry leading to another node with the same handle is kept.
void QV_CTreeListBox::Unindex(CTreeNode* node) {
    auto it = m_nodesByHandle.find(node->GetTreeNodeItemHandle());
    if (it != m_nodesByHandle.end() && it->second == node) m_nodesByHandle.erase(it);
    for (INT_PTR i = 0; i < node->GetSize(); ++i) Unindex(node->GetAt(i));
}

// -1 stands for no node. An index hit counts only if the node still carries that handle; otherwise
// the roots are searched in order.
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

// Answers for shown nodes only: a node hidden under a collapsed ancestor gives -1, just like an
// unknown handle.
int QV_CTreeListBox::GetListboxIndex(int handle) {
    if (!m_hWnd) return -1;
    const std::vector<CTreeNode*>& rows = Rows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row] && rows[row]->GetTreeNodeItemHandle() == handle) return static_cast<int>(row);
    return -1;
}

int QV_CTreeListBox::GetListboxIndex(CTreeNode* node) {
    if (!node || !m_hWnd) return -1;
    const std::vector<CTreeNode*>& rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// A shown descendant of the row's node lies among the rows its subtree shows below it.
int QV_CTreeListBox::RowInSubtree(int row, CTreeNode* node) {
    CTreeNode* top = NodeAt(row);
    if (!top || !node) return -1;
    if (top == node) return row;
    const std::vector<CTreeNode*>& rows = Rows();
    // With the top at row 3 showing 4 nodes below it, end is 3 + 1 + 4 = 8, so rows 4 to 7 are
    // searched.
    const std::size_t end =
        std::min(rows.size(), static_cast<std::size_t>(row) + 1 + static_cast<std::size_t>(top->ComputeNumberOfExpandedNodesShowing()));
    for (std::size_t r = static_cast<std::size_t>(row) + 1; r < end; ++r)
        if (rows[r] == node) return static_cast<int>(r);
    return -1;
}

// ---- adding and inserting -----------------------------------------------------------------

int QV_CTreeListBox::AddItem(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentHandle,
                             int* newHandle, bool expand) {
    CTreeNode* parent = parentHandle == -1 ? nullptr : FindNode(parentHandle);
    if (parentHandle != -1 && !parent) return -1;
    int index = parent ? parent->GetNumberOfChildren() : static_cast<int>(m_roots.GetSize());
    // InsertItem sets this same handle again and only then moves the counter on.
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
    // Tested before the bitmaps are added, so a bad parent handle leaves no unused images in the
    // list.
    if (parentHandle != -1 && !FindNode(parentHandle)) return -1;
    const COLORREF mask = RGB(192, 192, 192);
    int normal = m_pImageList->Add(image, mask);
    int expanded = expandedImage ? m_pImageList->Add(expandedImage, mask) : normal;
    return AddItem(text, normal, expanded, data, parentHandle, newHandle, expand);
}

int QV_CTreeListBox::ParentHandleOfRow(int parentRow, bool& valid) {
    // A request for a root and an unknown row both come out as handle -1. The flag tells them
    // apart; without it a bad row would add a root.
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
    // With 3 siblings the index may run from 0 to 3, where 3 appends. Testing before
    // CreateTreeNode leaves nothing to free on failure.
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

// Takes ownership of a heap node and deletes it on failure. The result is a row for a shown node
// and the index among its siblings under a collapsed parent; -1 means failure, but also a root
// added without a window. newHandle is written only on success.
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
    // This must come before InsertAt: expanding shows the children the parent has so far, and
    // ShowChild adds the new one. The other way round the new node would get two rows.
    if (!shown && expand) {
        ExpandThisAndParent(parent);
        shown = true;
    }
    parent->InsertAt(index, node);
    // Expanding skips a parent without children, so its flag is set here, once it has its first
    // child.
    parent->Expand(shown ? TRUE : FALSE);
    if (!shown) return index;
    return ShowChild(parent, index, node);
}

int QV_CTreeListBox::ShowRoot(int rootIndex, CTreeNode* node) {
    if (!m_hWnd) return -1;
    // The node pointer travels as the string argument, which an owner-drawn list without
    // LBS_HASSTRINGS keeps as the row's item data.
    if (rootIndex == static_cast<int>(m_roots.GetSize()) - 1) return AddString(reinterpret_cast<LPCWSTR>(node));
    // Directly after the rows of the roots before it and their shown descendants.
    int row = 0;
    // For root 2, after root 0 with 3 shown descendants and root 1 with none, the row is 4 + 1 =
    // 5.
    for (int i = 0; i < rootIndex; ++i) row += 1 + m_roots[i]->ComputeNumberOfExpandedNodesShowing();
    return InsertString(row, reinterpret_cast<LPCWSTR>(node));
}

int QV_CTreeListBox::ShowChild(CTreeNode* parent, int childIndex, CTreeNode* node) {
    int parentRow = GetListboxIndex(parent);
    if (parentRow < 0) return -1;
    int row = parentRow + 1;
    // With the parent at row 4 and two siblings before the node, the first showing 3 descendants,
    // the row is 5 + 4 + 1 = 10.
    for (int i = 0; i < childIndex; ++i) row += 1 + parent->GetAt(i)->ComputeNumberOfExpandedNodesShowing();
    return InsertString(row, reinterpret_cast<LPCWSTR>(node));
}

int QV_CTreeListBox::AddHeader(const CString& text) {
    int handle = -1;
    int row = AddItem(text, QV_CImageIndexArray(), 0, -1, &handle, false);
    // Looked up by handle because the row is -1 without a window, though the node exists. If
    // adding failed, handle is still -1 and FindNode answers null.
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
    // Collapsing first removes the rows of shown descendants, so one row is left to delete and
    // none points into the freed subtree.
    Collapse(row);
    CTreeNode* parent = node->GetParent();
    CTreeNodeArray& siblings = parent ? static_cast<CTreeNodeArray&>(*parent) : m_roots;
    int at = siblings.GetNodeIndex(node);
    if (at >= 0) siblings.RemoveAt(at);
    // The row goes first, so the owner's WM_DELETEITEM never carries a freed node.
    DeleteString(static_cast<UINT>(row));
    Unindex(node);
    delete node;
    return TRUE;
}

BOOL QV_CTreeListBox::ResetTreeContents() {
    // The rows go while their nodes still exist, for the sake of WM_DELETEITEM handlers. Handles
    // restart at 1, so one kept from before may later name another node.
    if (m_hWnd) ResetContent();
    for (INT_PTR i = 0; i < m_roots.GetSize(); ++i) delete m_roots[i];
    m_roots.RemoveAll();
    m_nodesByHandle.clear();
    m_nNextHandle = 1;
    return TRUE;
}

// ---- expanding and collapsing --------------------------------------------------------------

void QV_CTreeListBox::SetRedraw(bool redraw) {
    // WM_SETREDRAW is a switch, not a count: one TRUE ends the pause however often FALSE was sent.
    // It does not repaint the list by itself, so callers go on to RepaintNow.
    if (m_hWnd) SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE);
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
    std::vector<CTreeNode*> children(static_cast<std::size_t>(node->GetNumberOfChildren()));
    for (std::size_t i = 0; i < children.size(); ++i) children[i] = node->GetAt(static_cast<INT_PTR>(i));
    InsertRows(row + 1, children);
    node->Expand(TRUE);
    ScrollItemIntoView(row + 1);
    SetRedraw(true);
    RepaintNow(true);
}

void QV_CTreeListBox::Collapse(int row) {
    CTreeNode* node = row == -1 ? nullptr : NodeAt(row);
    if (!node || !node->IsExpanded() || node->GetNumberOfChildren() == 0) return;
    const int selected = GetCurSel();
    SetRedraw(false);
    // Counted before DeleteRows, which marks the nodes below as collapsed and so changes the
    // answer.
    const int shown = node->ComputeNumberOfExpandedNodesShowing();
    DeleteRows(row + 1, shown);
    node->Expand(FALSE);
    // With row 4 showing 3 rows below it, rows 5 to 7 go. A selection on 6 moves to 4; one on 4 or
    // 9 is not touched here.
    if (selected > row && selected <= row + shown) SetCurSel(row);
    SetRedraw(true);
    RepaintNow(true);
}

void QV_CTreeListBox::ExpandThisAndParent(CTreeNode* node) {
    if (!node) return;
    SetRedraw(false);
    std::vector<CTreeNode*> chain;
    for (CTreeNode* n = node; n; n = n->GetParent()) chain.push_back(n);
    // Goes from the root down, because a node has a row only once its parent is expanded. In the
    // other order GetListboxIndex would give -1 for hidden nodes and they would stay collapsed.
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
    const int top = GetTopIndex();
    RECT item{};
    if (GetItemRect(top, &item) == LB_ERR) return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    int height = item.bottom - item.top;
    int visible = height > 0 ? (client.bottom - client.top) / height : 0;
    // A list with no rows, or lower than one row, has nothing to scroll.
    if (visible <= 0) return;
    SetTopIndex(top + (row - top) / visible);
}

// ---- queries ----------------------------------------------------------------------------------

DWORD QV_CTreeListBox::GetItemData(int row) {
    // Stands in for the list box's own GetItemData, whose value is the node pointer. 0 means no
    // such row, but also a node whose data is 0.
    CTreeNode* node = NodeAt(row);
    return node ? node->GetItemData() : 0;
}

DWORD QV_CTreeListBox::GetCurSelItemData() {
    if (!m_hWnd) return 0;
    return GetItemData(GetCurSel());
}

int QV_CTreeListBox::GetItemLevel(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetLevel() : 0;
}

// TRUE for a node without children, whatever its level: a childless root counts, a child with
// children of its own does not.
BOOL QV_CTreeListBox::IsChildNode(int row) {
    CTreeNode* node = NodeAt(row);
    return node && node->GetNumberOfChildren() == 0;
}

BOOL QV_CTreeListBox::IsChildNodeSelected() {
    if (!m_hWnd) return FALSE;
    const int selected = GetCurSel();
    return selected >= 0 && IsChildNode(selected);
}

CString QV_CTreeListBox::GetDisplayText(int row) {
    CTreeNode* node = NodeAt(row);
    return node ? node->GetDisplayText() : CString();
}

// Finding a node proves that the window exists. That matters because InvalidateRect with a null
// window would repaint every window on the screen.
void QV_CTreeListBox::SetDisplayText(int row, const CString& text) {
    CTreeNode* node = NodeAt(row);
    if (!node) return;
    node->SetDisplayText(text);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString QV_CTreeListBox::GetCurSelDisplayText() {
    if (!m_hWnd) return CString();
    return GetDisplayText(GetCurSel());
}

int QV_CTreeListBox::GetNormalImageIndex(int handle) {
    CTreeNode* node = FindNode(handle);
    return node ? node->GetImageIndex(0) : -1;
}

BOOL QV_CTreeListBox::IsItemEnabled(int, LONG) { return TRUE; }

BOOL QV_CTreeListBox::HasFocus() { return m_hWnd && ::GetFocus() == m_hWnd; }

// Climbs from the row's node to its ancestor at the level, two steps from level 3 to level 1. A
// level deeper than the node's runs past the root and gives FALSE.
BOOL QV_CTreeListBox::IsHorizontalChildrenLineToBeDrawn(int row, int level) {
    CTreeNode* node = NodeAt(row);
    while (node && node->GetLevel() != level) node = node->GetParent();
    if (!node) return FALSE;
    if (!node->GetParent()) {
        bool lastRoot = m_roots.GetSize() > 0 && m_roots[m_roots.GetSize() - 1] == node;
        // A root gets past this test only when it is the last root or the row asked for is row 0.
        if (row != 0 && !lastRoot) return FALSE;
    }
    return node->IsLastNodeOfParent();
}

/*
 * Builds, frees and searches the tree of nodes. Counting, searching and visiting all recurse
 * through the child arrays in pre-order, so where several nodes match, the first in that order
 * wins. A parent owns its children, while m_parent is only a link back: constructing a node with a
 * parent does not add it to the parent's array, and its level stays 0 until SetLevel. Handle -1
 * stands for no handle throughout.
 */
#include "controls/trees/tree_node.h"

// ---- CTreeNodeArray ----------------------------------------------------------------------------

int CTreeNodeArray::GetNodeIndex(CTreeNode* node) {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == node) return static_cast<int>(i);
    return -1;
}

void CTreeNodeArray::Accept(QV_ATreeNodeVisitor* visitor) {
    if (visitor->IsVisitComplete()) return;
    // `this` is a CTreeNodeArray pointer here even when the object is a node, so the array
    // overload of Visit is the one called. A visitor already marked complete sees nothing until
    // its flag is cleared.
    visitor->Visit(this);
    if (visitor->IsVisitComplete()) return;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        GetAt(i)->Accept(visitor);
        if (visitor->IsVisitComplete()) return;
    }
}

// ---- QV_CImageIndexArray -----------------------------------------------------------------------

QV_CImageIndexArray::QV_CImageIndexArray(const QV_CImageIndexArray& other) : CArray<int, int>() { *this = other; }

QV_CImageIndexArray& QV_CImageIndexArray::operator=(const QV_CImageIndexArray& other) {
    // Without this check, RemoveAll would empty the source before it is copied.
    if (this == &other) return *this;
    RemoveAll();
    for (INT_PTR i = 0; i < other.GetSize(); ++i) Add(other.GetAt(i));
    return *this;
}

// ---- CTreeNode --------------------------------------------------------------------------------

CTreeNode::CTreeNode()
    : m_expanded(FALSE),
      m_parent(nullptr),
      m_handle(-1),
      m_level(0),
      m_itemData(0),
      m_drawLines(true),
      m_separator(false),
      m_header(false) {}

// Empty text makes the node a separator. This is decided only here: SetDisplayText leaves the flag
// alone.
CTreeNode::CTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD itemData, int handle,
                     CTreeNode* parent)
    : m_expanded(FALSE),
      m_parent(parent),
      m_handle(handle),
      m_images(images),
      m_level(0),
      m_itemData(itemData),
      m_displayText(text),
      m_drawLines(true),
      m_separator(text.IsEmpty()),
      m_header(false) {}

// The two images become elements 0 and 1, the pair of column 0; other columns answer -1.
CTreeNode::CTreeNode(const CString& text, int image, int expandedImage, DWORD itemData, int handle,
                     CTreeNode* parent)
    : CTreeNode(text, QV_CImageIndexArray(), itemData, handle, parent) {
    m_images.Add(image);
    m_images.Add(expandedImage);
}

// A child that is to outlive this node, or is deleted elsewhere, must be taken out of the array
// first, or it is deleted here as well.
CTreeNode::~CTreeNode() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}

BOOL CTreeNode::IsLastNodeOfParent() {
    if (!m_parent) return TRUE;
    INT_PTR n = m_parent->GetSize();
    // The size check keeps an empty parent array from being read at index -1.
    return n > 0 && m_parent->GetAt(n - 1) == this;
}

BOOL CTreeNode::IsParentLastNodeOfParent() { return m_parent ? m_parent->IsLastNodeOfParent() : TRUE; }

// The child count is tested at the time of the call, so children must be added before the node is
// expanded.
void CTreeNode::Expand(int flag) { m_expanded = GetSize() > 0 ? flag : FALSE; }
void CTreeNode::SetExpandFlag(int flag) { Expand(flag); }

int CTreeNode::ImageAt(int index) const {
    if (index < 0 || index >= m_images.GetSize()) return -1;
    return m_images.GetAt(index);
}

// With images 5, 6, 7, column 1 reads element 2 and gives 7, while its expanded image, element 3,
// is out of range and gives -1.
int CTreeNode::GetImageIndex(int column) const { return ImageAt(2 * column); }
int CTreeNode::GetSelectedImageIndex(int column) const { return ImageAt(2 * column + 1); }

int CTreeNode::GetNumberOfNodes() {
    int count = 1;
    for (INT_PTR i = 0; i < GetSize(); ++i) count += GetAt(i)->GetNumberOfNodes();
    return count;
}

CTreeNode* CTreeNode::FindNode(int handle) {
    // Searching for -1 finds the first node that has no handle.
    if (m_handle == handle) return this;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CTreeNode* found = GetAt(i)->FindNode(handle)) return found;
    return nullptr;
}

CTreeNode* CTreeNode::FindNodeFromItemData(DWORD data) {
    if (m_itemData == data) return this;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CTreeNode* found = GetAt(i)->FindNodeFromItemData(data)) return found;
    return nullptr;
}

int CTreeNode::ComputeNumberOfExpandedNodesShowing() {
    if (!m_expanded) return 0;
    int rows = 0;
    // Each child adds its own row plus those below it. Two children, the first expanded with three
    // leaves, give (1 + 3) + (1 + 0) = 5.
    for (INT_PTR i = 0; i < GetSize(); ++i) rows += 1 + GetAt(i)->ComputeNumberOfExpandedNodesShowing();
    return rows;
}

namespace qv::detail {

bool SamePrefixNoCase(const CString& a, const CString& b, int length) {
    // A length of 0 or less compares nothing, so any two texts match.
    const int count = length < 0 ? 0 : length;
    const int endA = a.GetLength() < count ? a.GetLength() : count;
    const int endB = b.GetLength() < count ? b.GetLength() : count;
    const WCHAR* pa = a.GetString();
    const WCHAR* pb = b.GetString();
    auto fold = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c; };
    for (int i = 0;; ++i) {
        // Past its end a text reads as NUL, so "Al" and "alp" differ at length 3, while "Alpha"
        // and "alPine" agree there and differ at 4.
        const WCHAR x = i < endA ? pa[i] : u'\0';
        const WCHAR y = i < endB ? pb[i] : u'\0';
        if (fold(x) != fold(y)) return false;
        if (x == u'\0') return true;
    }
}

}  // namespace qv::detail

int CTreeNode::FindNoCaseChildString(const CString& text, bool matchParents, int length, int wholeFirstColumn) {
    CTreeNode* found = FindNoCaseChildNode(text, matchParents, length, wholeFirstColumn);
    return found ? found->m_handle : -1;
}

// A match whose handle is -1 answers as no match, as the handle search does, and the search
// goes on with the next sibling.
CTreeNode* CTreeNode::FindNoCaseChildNode(const CString& text, bool matchParents, int length, int wholeFirstColumn) {
    if (matchParents || GetSize() == 0) {
        if (qv::detail::SamePrefixNoCase(m_displayText, text, length)) {
            if (wholeFirstColumn == 0) return m_handle != -1 ? this : nullptr;
            int tab = m_displayText.Find(u'\t');
            CString firstColumn = tab >= 0 ? m_displayText.Left(tab) : m_displayText;
            // The whole of `text` is compared here, whatever `length` is. Looking for "abc", a
            // node "abcd" passes the prefix test but fails this one, and its children are not
            // searched.
            return firstColumn.CompareNoCase(text) == 0 && m_handle != -1 ? this : nullptr;
        }
    }
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CTreeNode* found = GetAt(i)->FindNoCaseChildNode(text, matchParents, length, wholeFirstColumn)) return found;
    return nullptr;
}

// The tree node model of the tree list box: each node is at the same time the array of its
// children. The roots of a tree are held in a CTreeNodeArray owned by the list box.
#pragma once

#include "foundation/gstring.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CTreeNode;
class QV_ATreeNodeVisitor;

// An array of node pointers; it does not delete its elements (a node deletes its children,
// the list box its roots).
class CTreeNodeArray : public CArray<CTreeNode*, CTreeNode*> {
public:
    CTreeNodeArray() = default;
    ~CTreeNodeArray() override = default;

    // Position of the pointer in the array; -1 when absent.
    int GetNodeIndex(CTreeNode* node);
    // A pre-order walk over the arrays: the visitor sees this array, then each element's.
    void Accept(QV_ATreeNodeVisitor* visitor);
    // The control-state XML of the elements and their shown descendants, in order.
    AF_GString XmlGetString();
};

// Image indices, two per column: element 2c is column c's normal image, 2c+1 the image shown
// while the node is expanded. Copies copy the elements.
class QV_CImageIndexArray : public CArray<int, int> {
public:
    QV_CImageIndexArray() = default;
    QV_CImageIndexArray(const QV_CImageIndexArray& other);
    QV_CImageIndexArray& operator=(const QV_CImageIndexArray& other);
};

class CTreeNode : public CTreeNodeArray {
public:
    CTreeNode();
    CTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD itemData, int handle, CTreeNode* parent);
    CTreeNode(const CString& text, int image, int expandedImage, DWORD itemData, int handle, CTreeNode* parent);
    // Deletes every child, each deleting its own children in turn.
    ~CTreeNode() override;

    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    virtual void SetItemData(DWORD itemData) { m_itemData = itemData; }
    virtual int GetLevel() { return m_level; }
    virtual CString GetDisplayText() { return m_displayText; }
    // TRUE for a root, else TRUE when the node is its parent's last child.
    virtual BOOL IsLastNodeOfParent();

    DWORD GetItemData() const { return m_itemData; }
    void SetLevel(int level) { m_level = level; }
    void SetDisplayText(const CString& text) { m_displayText = text; }
    int GetTreeNodeItemHandle() const { return m_handle; }
    void SetHandle(int handle) { m_handle = handle; }
    BOOL IsExpanded() const { return m_expanded; }
    CTreeNode* GetParent() const { return m_parent; }
    void SetParent(CTreeNode* parent) { m_parent = parent; }
    bool DrawLines() const { return m_drawLines; }
    void SetDrawLines(bool drawLines) { m_drawLines = drawLines; }
    bool IsHeader() const { return m_header; }
    void SetHeader(bool header) { m_header = header; }
    bool IsSeparator() const { return m_separator; }
    void SetSeparator(bool separator) { m_separator = separator; }
    int GetNumberOfChildren() const { return static_cast<int>(GetSize()); }

    // A node without children is never expanded.
    void Expand(int flag);
    void SetExpandFlag(int flag);

    // Column images; -1 when there is none.
    int GetImageIndex(int column) const;
    int GetSelectedImageIndex(int column) const;

    // TRUE for a root, else the parent's IsLastNodeOfParent.
    BOOL IsParentLastNodeOfParent();
    // The size of the subtree, the node included.
    int GetNumberOfNodes();
    // The first node of the subtree, in pre-order, with that handle or item data; null when none.
    CTreeNode* FindNode(int handle);
    CTreeNode* FindNodeFromItemData(DWORD data);
    // The number of rows the list box shows below the node.
    int ComputeNumberOfExpandedNodesShowing();
    // The handle of the first node of the subtree whose text starts with the first `length`
    // units of `text`, ignoring case; -1 when none. Without `matchParents` only nodes without
    // children are compared. With `wholeFirstColumn`, a prefix match must also match the whole
    // first column, and a node that fails that ends the search of its subtree.
    int FindNoCaseChildString(const CString& text, bool matchParents, int length, int wholeFirstColumn);
    // The same search, answering the node found (null when none) so that a caller can place it
    // without looking its handle up again.
    CTreeNode* FindNoCaseChildNode(const CString& text, bool matchParents, int length, int wholeFirstColumn);
    // The control-state XML of the node and of its shown descendants.
    AF_GString XmlGetString();

private:
    int ImageAt(int index) const;

    BOOL m_expanded;
    CTreeNode* m_parent;
    int m_handle;
    QV_CImageIndexArray m_images;
    int m_level;
    DWORD m_itemData;
    CString m_displayText;
    bool m_drawLines;
    bool m_separator;
    bool m_header;
};

// The base of the host's tree walkers.
class QV_ATreeNodeVisitor {
public:
    virtual ~QV_ATreeNodeVisitor() = default;

    bool IsVisitComplete() const { return m_visitComplete; }
    void SetVisitComplete(bool complete) { m_visitComplete = complete; }

    virtual void Visit(CTreeNodeArray*) {}
    virtual void Visit(CTreeNode*) {}

protected:
    QV_ATreeNodeVisitor() = default;
    QV_ATreeNodeVisitor(const QV_ATreeNodeVisitor&) = default;
    QV_ATreeNodeVisitor& operator=(const QV_ATreeNodeVisitor&) = default;

private:
    bool m_visitComplete = false;
};

namespace qv::detail {

// Whether the first `length` units of the two texts are equal with A-Z folded to a-z, each read
// up to its first NUL: what CompareNoCase says of their two Left(length), without making them.
bool SamePrefixNoCase(const CString& a, const CString& b, int length);

}  // namespace qv::detail

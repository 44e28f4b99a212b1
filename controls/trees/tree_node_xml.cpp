// The control-state XML of nodes: one TrkListNode per shown node, in row order.
#include "controls/trees/trk_writer.h"
#include "controls/trees/tree_node.h"

namespace {

// Appends into one text, so a tree costs time in proportion to its shown nodes however deep it is.
void AppendNodeXml(CTreeNode* node, AF_GString& out) {
    QV_TrkTreeState& state = QvTrkTreeState();
    CTreeNode* parent = node->GetParent();
    AF_GString parentText = parent ? AF_GString(parent->GetDisplayText()) : AF_GString();
    const long id = state.nextId;
    QV_CTrkWriter writer;
    out += writer.GetListNodeXml(id, node->IsExpanded() != FALSE, id == state.selectedRow,
                                 AF_GString(node->GetDisplayText()), parentText);
    ++state.nextId;
    // Children of a collapsed node have no rows, so they are not written.
    if (!node->IsExpanded()) return;
    for (INT_PTR i = 0; i < node->GetSize(); ++i) AppendNodeXml(node->GetAt(i), out);
}

}  // namespace

AF_GString CTreeNodeArray::XmlGetString() {
    AF_GString out;
    for (INT_PTR i = 0; i < GetSize(); ++i) AppendNodeXml(GetAt(i), out);
    return out;
}

AF_GString CTreeNode::XmlGetString() {
    AF_GString out;
    AppendNodeXml(this, out);
    return out;
}

/*
 * Builds the XML elements for an edit control and for tree rows, and holds the counter and
 * selected row shared by a tree export. Each element is made with a writer of its own and returned
 * as finished text, which the tree code appends as it is. Row numbers come from the caller, which
 * advances the shared counter after each node.
 */
#include "controls/trees/trk_writer.h"

#include "foundation/xml_writer.h"

namespace {

AF_GString Name(const char16_t* text) { return AF_GString(CString(text)); }

// Writes name(content) with the content escaped.
void WriteStringElement(QV_CXmlWriter& writer, const AF_GString& name, const AF_GString& content) {
    writer.WriteStartElement(name);
    writer.WriteElementString(content);
    writer.WriteEndElement();
}

void WriteBoolElement(QV_CXmlWriter& writer, const AF_GString& name, bool value) {
    writer.WriteStartElement(name);
    writer.WriteElementValue(value);
    writer.WriteEndElement();
}

}  // namespace

// These names are built during program start-up, so static initialisers in other source files must
// not rely on them.
const AF_GString QV_TRK_COMBOBOX = Name(u"TrkComboBox");
const AF_GString QV_TRK_EDIT = Name(u"TrkEdit");
const AF_GString QV_TRK_TREELIST = Name(u"TrkTreeList");
const AF_GString QV_TRK_LISTNODE = Name(u"TrkListNode");
const AF_GString QV_TRK_TEXT = Name(u"text");
const AF_GString QV_TRK_READONLY = Name(u"readonly");
const AF_GString QV_TRK_ID = Name(u"id");
const AF_GString QV_TRK_EXPANDED = Name(u"expanded");
const AF_GString QV_TRK_SELECTED = Name(u"selected");
const AF_GString QV_TRK_PARENT = Name(u"parent");

AF_GString QV_CTrkWriter::GetEditXml(AF_GString text, bool readonly) {
    QV_CXmlWriter writer;
    writer.WriteStartElement(QV_TRK_EDIT);
    WriteStringElement(writer, QV_TRK_TEXT, text);
    WriteBoolElement(writer, QV_TRK_READONLY, readonly);
    writer.WriteEndElement();
    return writer.ToString();
}

AF_GString QV_CTrkWriter::GetListNodeXml(long id, bool expanded, bool selected, AF_GString text, AF_GString parent) {
    QV_CXmlWriter writer;
    writer.WriteStartElement(QV_TRK_LISTNODE);
    writer.WriteStartElement(QV_TRK_ID);
    writer.WriteElementValue(id);
    writer.WriteEndElement();
    WriteBoolElement(writer, QV_TRK_EXPANDED, expanded);
    WriteBoolElement(writer, QV_TRK_SELECTED, selected);
    WriteStringElement(writer, QV_TRK_TEXT, text);
    // The parent is given by its display text, which is empty for a root.
    WriteStringElement(writer, QV_TRK_PARENT, parent);
    writer.WriteEndElement();
    return writer.ToString();
}

QV_TrkTreeState& QvTrkTreeState() {
    // The whole program shares this one state. The list box resets it before walking its nodes, so
    // two exports must not overlap.
    static QV_TrkTreeState state;
    return state;
}

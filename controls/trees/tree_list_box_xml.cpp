// The tree fragment of the control-state XML: TrkTreeList holding one TrkListNode per row.
#include "controls/trees/trk_writer.h"
#include "controls/trees/tree_list_box.h"
#include "foundation/xml_writer.h"
#include "win32/listbox.h"
#include "win32/messages.h"

AF_GString QV_CTreeListBox::XmlGetString() {
    QV_TrkTreeState& state = QvTrkTreeState();
    state.nextId = 0;
    state.selectedRow = m_hWnd ? static_cast<long>(GetCurSel()) : -1;
    if (state.selectedRow < 0) state.selectedRow = -1;

    QV_CXmlWriter writer;
    writer.WriteStartElement(QV_TRK_TREELIST);
    writer.CloseOpenedElement();
    writer.WriteRaw(m_roots.XmlGetString());
    writer.WriteEndElement();
    return writer.ToString();
}

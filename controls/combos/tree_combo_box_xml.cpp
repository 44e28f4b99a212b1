// The tree combo box's control-state XML: the TrkComboBox document of its edit and its tree.
#include "controls/combos/tree_combo_box.h"
#include "controls/trees/trk_writer.h"
#include "foundation/xml_writer.h"
#include "win32/listbox.h"

AF_GString AF_CTreeComboBoxEx::XmlGetString() {
    AF_GString edit;
    QV_CTrkWriter trk;
    if (m_pTreeEdit && m_pTreeEdit->m_hWnd) {
        edit = m_pTreeEdit->XmlGetString();
    } else {
        // Without an edit the face shows the selected row's text (none: an empty text).
        CString text;
        if (m_treeList.m_hWnd) {
            const int row = m_treeList.GetCurSel();
            if (row >= 0) {
                const int length = m_treeList.GetTextLen(row);
                if (length > 0) {
                    LPWSTR buffer = text.GetBuffer(length + 1);
                    m_treeList.GetText(row, buffer);
                    text.ReleaseBuffer(length);
                }
            }
        }
        edit = trk.GetEditXml(AF_GString(text), true);
    }
    QV_CXmlWriter writer;
    writer.WriteXMLDeclaration();
    writer.WriteStartElement(QV_TRK_COMBOBOX);
    writer.CloseOpenedElement();
    writer.WriteRaw(edit);
    writer.WriteRaw(m_treeList.XmlGetString());
    writer.WriteEndElement();
    return writer.ToString();
}

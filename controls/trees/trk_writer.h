// The control-state XML that the tree list box, the look-ahead edit and the tree combo box give
// the host: the element names and QV_CTrkWriter, the builder of the two repeated fragments
// (the edit and one tree node). No fragment has line breaks or indentation, and none is written
// in the empty-element form.
#pragma once

#include "foundation/gstring.h"

// Element names, made when the library loads.
extern const AF_GString QV_TRK_COMBOBOX;   // "TrkComboBox": root of the tree combo box document
extern const AF_GString QV_TRK_EDIT;       // "TrkEdit": the edit fragment
extern const AF_GString QV_TRK_TREELIST;   // "TrkTreeList": the tree fragment
extern const AF_GString QV_TRK_LISTNODE;   // "TrkListNode": one shown tree node
extern const AF_GString QV_TRK_TEXT;       // "text"
extern const AF_GString QV_TRK_READONLY;   // "readonly"
extern const AF_GString QV_TRK_ID;         // "id"
extern const AF_GString QV_TRK_EXPANDED;   // "expanded"
extern const AF_GString QV_TRK_SELECTED;   // "selected"
extern const AF_GString QV_TRK_PARENT;     // "parent"

class QV_CTrkWriter {
public:
    QV_CTrkWriter() = default;
    virtual ~QV_CTrkWriter() = default;

    // TrkEdit(text(T) readonly(B)), the text escaped.
    AF_GString GetEditXml(AF_GString text, bool readonly);
    // TrkListNode(id(N) expanded(B) selected(B) text(T) parent(P)); an empty parent text (a
    // root) gives a parent element with no content.
    AF_GString GetListNodeXml(long id, bool expanded, bool selected, AF_GString text, AF_GString parent);
};

// The state of the tree fragment being written, shared by every tree: the number the next node
// gets and the selected row. A tree list box sets both at the start of its XmlGetString; the
// texts are made on the user-interface thread only, one at a time.
struct QV_TrkTreeState {
    long nextId = 0;
    long selectedRow = -1;
};
QV_TrkTreeState& QvTrkTreeState();

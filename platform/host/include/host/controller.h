// JmController: a controller project, the owner of its components, data types and
// comment table.
#pragma once

#include <vector>

#include "host/comments.h"
#include "host/data_types.h"
#include "host/object.h"

class JmController : public JmComponent {
public:
    // A new collection of the controller's data types, with a reference for the caller.
    // E_POINTER for a null argument.
    virtual HRESULT GetCollection(JmDataTypeCollection** collection);
    // The controller's comment table, borrowed: it lives as long as the controller.
    virtual JmCommentTable* GetCommentTable();

private:
    friend struct host::detail::ModelAccess;
    explicit JmController(const CString& name);
    ~JmController() override;

    std::vector<JmObject*> m_objects;       // counted; the data types are here too
    std::vector<JmDataType*> m_dataTypes;   // in the controller's order
    JmCommentTable m_commentTable;
    HRESULT m_collectionFailure = S_OK;
    HRESULT m_enumeratorFailure = S_OK;
};

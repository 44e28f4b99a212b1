/*
 * Ties a controller to the objects it holds and gives access to its data types and comment table.
 */
#include "host/controller.h"

#include "model_access.h"

using host::detail::ModelAccess;

// The controller is its own owner, uncounted, since a counted self-reference would keep it alive
// forever.
JmController::JmController(const CString& name) : JmComponent(name) { ModelAccess::Owner(*this) = this; }

JmController::~JmController() {
    for (JmObject* o : m_objects) {
        // An object may outlive the controller through other references, so its back pointer is
        // cleared before the release.
        ModelAccess::Owner(*o) = nullptr;
        o->Release();
    }
}

HRESULT JmController::GetCollection(JmDataTypeCollection** collection) {
    if (!collection) {
        return E_POINTER;
    }
    if (FAILED(m_collectionFailure)) {
        *collection = nullptr;
        return m_collectionFailure;
    }
    *collection = ModelAccess::NewCollection(this);
    return S_OK;
}

JmCommentTable* JmController::GetCommentTable() { return &m_commentTable; }

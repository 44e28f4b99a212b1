/*
 * Implements data types and the two counted objects used to list them. A controller gives out a
 * collection, which creates enumerators; both hold a reference to the controller and read its type
 * list directly, with no copy of their own.
 */
#include "host/data_types.h"

#include "host/controller.h"
#include "model_access.h"

using host::detail::CountedKind;
using host::detail::ModelAccess;

JmDataType::JmDataType(const CString& name, BOOL supported) : JmComponent(name), m_supported(supported) {}
JmDataType::~JmDataType() = default;

BOOL JmDataType::IsSupported() const { return m_supported; }

JmEnumerator::JmEnumerator() : Counted(CountedKind::Enumerator) {}
JmEnumerator::~JmEnumerator() = default;

JmDataTypeEnumerator::JmDataTypeEnumerator(JmController* controller) : m_controller(controller) {
    // Keeps the controller, and with it the type list, alive even if the caller drops the
    // collection first.
    m_controller->AddRef();
}

JmDataTypeEnumerator::~JmDataTypeEnumerator() { m_controller->Release(); }

HRESULT JmDataTypeEnumerator::Next(JmDataType** dataType) {
    if (!dataType) {
        return E_POINTER;
    }
    const std::vector<JmDataType*>& types = ModelAccess::DataTypes(*m_controller);
    // With two types, the third call finds m_next at 2 and returns S_FALSE; m_next stays there
    // until Reset, so later calls end the same way while the list is unchanged.
    if (m_next >= types.size()) {
        *dataType = nullptr;
        return S_FALSE;
    }
    *dataType = types[m_next++];
    (*dataType)->AddRef();
    return S_OK;
}

HRESULT JmDataTypeEnumerator::Reset() {
    m_next = 0;
    return S_OK;
}

JmCollection::JmCollection() : Counted(CountedKind::Collection) {}
JmCollection::~JmCollection() = default;

JmDataTypeCollection::JmDataTypeCollection(JmController* controller) : m_controller(controller) {
    m_controller->AddRef();
}

JmDataTypeCollection::~JmDataTypeCollection() { m_controller->Release(); }

HRESULT JmDataTypeCollection::CreateEnumerator(JmDataTypeEnumerator** enumerator) {
    if (!enumerator) {
        return E_POINTER;
    }
    // Looked up on every call, so a failure set after the collection was made still takes effect.
    // Success codes fall through to creating the enumerator.
    HRESULT failure = ModelAccess::EnumeratorFailure(*m_controller);
    if (FAILED(failure)) {
        *enumerator = nullptr;
        return failure;
    }
    *enumerator = ModelAccess::NewEnumerator(m_controller);
    return S_OK;
}

LONG JmDataTypeCollection::GetCount() const {
    // Reads the controller's present list, so the count follows later changes to it.
    return static_cast<LONG>(ModelAccess::DataTypes(*m_controller).size());
}

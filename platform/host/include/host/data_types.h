// Data types of a controller, their collection and its enumerator.
#pragma once

#include "host/counted.h"
#include "host/object.h"

class JmController;

class JmDataType : public JmComponent {
public:
    // Whether the controller supports the type (only supported types are offered to users).
    virtual BOOL IsSupported() const;

private:
    friend struct host::detail::ModelAccess;
    JmDataType(const CString& name, BOOL supported);
    ~JmDataType() override;

    BOOL m_supported;
};

// Counted enumerators of the host's collections.
class JmEnumerator : public host::detail::Counted {
protected:
    JmEnumerator();
    ~JmEnumerator() override;
};

class JmDataTypeEnumerator : public JmEnumerator {
public:
    // S_OK and the next type, with a reference for the caller; S_FALSE and null at the end;
    // E_POINTER for a null argument.
    virtual HRESULT Next(JmDataType** dataType);
    // Back to the first type.
    virtual HRESULT Reset();

private:
    friend struct host::detail::ModelAccess;
    explicit JmDataTypeEnumerator(JmController* controller);
    ~JmDataTypeEnumerator() override;

    JmController* m_controller;  // counted
    std::size_t m_next = 0;
};

class JmCollection : public host::detail::Counted {
protected:
    JmCollection();
    ~JmCollection() override;
};

class JmDataTypeCollection : public JmCollection {
public:
    // A new enumerator over the types, in the controller's order, with a reference for the
    // caller. E_POINTER for a null argument.
    virtual HRESULT CreateEnumerator(JmDataTypeEnumerator** enumerator);
    virtual LONG GetCount() const;

private:
    friend struct host::detail::ModelAccess;
    explicit JmDataTypeCollection(JmController* controller);
    ~JmDataTypeCollection() override;

    JmController* m_controller;  // counted
};

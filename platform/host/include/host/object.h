// The host's object model: every object of a controller project is a counted JmObject that
// knows its controller; named, documented objects are components.
#pragma once

#include <vector>

#include "host/counted.h"
#include "host/locale.h"
#include "mfc/cstring.h"
#include "win32/error_codes.h"

class JmController;
class JmLocalizedComment;

namespace host::detail {
struct ModelAccess;
}

class JmObject : public host::detail::Counted {
public:
    // The controller that owns the object, with a reference for the caller; a controller
    // answers itself. E_POINTER for a null argument; E_FAIL (and null) once the object has
    // left its controller.
    virtual HRESULT GetController(JmController** controller);

protected:
    JmObject();
    ~JmObject() override;

private:
    friend struct host::detail::ModelAccess;
    JmController* m_owner = nullptr;  // not counted: the controller counts its objects
};

// One comment text of a component in one language; the qualifier says which comment of the
// component it is ("" is the description).
struct JmLocalizedText {
    CString qualifier;
    JmLocale locale;
    CString text;
};

class JmComponent : public JmObject {
public:
    // The component's name. E_POINTER for a null argument; a failure leaves the text alone.
    virtual HRESULT GetName(CString* name);
    // The comment of the qualifier in the language; S_FALSE and an empty text when there
    // is none.
    virtual HRESULT GetLocalizedDescription(const CString& qualifier, const JmLocale& locale, CString& text);
    // The comment of the qualifier in all its languages, with a reference for the caller;
    // S_FALSE and null when it exists in none.
    virtual HRESULT GetLocalizedComment(const CString& qualifier, JmLocalizedComment** comment);

protected:
    explicit JmComponent(const CString& name);
    ~JmComponent() override;

private:
    friend struct host::detail::ModelAccess;
    CString m_name;
    HRESULT m_nameFailure = S_OK;
    std::vector<JmLocalizedText> m_texts;
};

/*
 * Gives out an object's controller and a component's name and localized texts through HRESULT
 * methods. The owner, the texts and the forced name failure are members that the model code writes
 * through ModelAccess; the methods here only read them.
 */
#include "host/object.h"

#include "host/comments.h"
#include "host/controller.h"
#include "model_access.h"

using host::detail::CountedKind;
using host::detail::ModelAccess;

JmObject::JmObject() : Counted(CountedKind::Object) {}
JmObject::~JmObject() = default;

HRESULT JmObject::GetController(JmController** controller) {
    if (!controller) {
        return E_POINTER;
    }
    *controller = m_owner;
    if (!m_owner) {
        return E_FAIL;
    }
    // The caller gets its own reference and must Release it.
    m_owner->AddRef();
    return S_OK;
}

JmComponent::JmComponent(const CString& name) : m_name(name) {}
JmComponent::~JmComponent() = default;

HRESULT JmComponent::GetName(CString* name) {
    if (!name) {
        return E_POINTER;
    }
    // name is left as it was on this path.
    if (FAILED(m_nameFailure)) {
        return m_nameFailure;
    }
    *name = m_name;
    return S_OK;
}

HRESULT JmComponent::GetLocalizedDescription(const CString& qualifier, const JmLocale& locale, CString& text) {
    for (const JmLocalizedText& t : m_texts) {
        if (t.qualifier == qualifier && t.locale == locale) {
            text = t.text;
            return S_OK;
        }
    }
    // S_FALSE passes SUCCEEDED, so a caller must compare with S_OK to tell a missing text from a
    // found one.
    text.Empty();
    return S_FALSE;
}

HRESULT JmComponent::GetLocalizedComment(const CString& qualifier, JmLocalizedComment** comment) {
    if (!comment) {
        return E_POINTER;
    }
    std::vector<JmCommentItem> items;
    for (const JmLocalizedText& t : m_texts) {
        if (t.qualifier == qualifier) {
            items.emplace_back(t.locale, t.text);
        }
    }
    if (items.empty()) {
        *comment = nullptr;
        return S_FALSE;
    }
    *comment = ModelAccess::NewComment(std::move(items));
    return S_OK;
}

#include "qvtest/host.h"

#include "host/detail/thread_names.h"

namespace qvtest::host {

namespace model = ::host::detail;

JmController* AddController(const CString& name) { return model::AddController(name); }
JmDataType* AddDataType(JmController* c, const CString& name, bool supported) {
    return model::AddDataType(c, name, supported);
}
JmComponent* AddComponent(JmController* c, const CString& name) { return model::AddComponent(c, name); }
JmObject* AddPlainObject(JmController* c) { return model::AddPlainObject(c); }
void RemoveObject(JmObject* object) { model::RemoveObject(object); }

void SetLocalizedText(JmComponent* component, const CString& qualifier, const JmLocale& locale, const CString& text) {
    model::SetLocalizedText(component, qualifier, locale, text);
}
void SetDescription(JmComponent* component, const JmLocale& locale, const CString& text) {
    model::SetLocalizedText(component, CString(), locale, text);
}
void AddProjectLocale(JmController* c, const JmLocale& locale) { model::AddProjectLocale(c, locale); }
void SetProjectDefaultLocale(JmController* c, const JmLocale& locale) { model::SetProjectDefaultLocale(c, locale); }
void SetCurrentLocale(JmController* c, const JmLocale& locale) { model::SetCurrentLocale(c, locale); }
void SetMultiLanguageEnabled(JmController* c, bool enabled) { model::SetMultiLanguageEnabled(c, enabled); }

void SetCollectionFailure(JmController* c, HRESULT result) { model::SetCollectionFailure(c, result); }
void SetEnumeratorFailure(JmController* c, HRESULT result) { model::SetEnumeratorFailure(c, result); }
void SetNameFailure(JmComponent* component, HRESULT result) { model::SetNameFailure(component, result); }

JmLocale AddCustomLocale(const CString& name, const CString& localizedName, const CString& nativeName,
                         bool installed, bool specific) {
    return model::AddCustomLocale(name, localizedName, nativeName, installed, specific);
}
void SetUserDefaultLocale(const JmLocale& locale) { model::SetUserDefaultLocale(locale); }

void SetErrorDescription(LONG code, const CString& text, const CString& other) {
    model::SetErrorDescription(code, text, other);
}
const std::vector<AuditEntry>& AuditTrail() { return model::AuditTrail(); }
void SetValidCharacterRule(std::function<bool(WCHAR)> rule) { model::SetValidCharacterRule(std::move(rule)); }

std::vector<std::pair<DWORD, std::string>> ThreadNames() {
    std::lock_guard lock(::host::detail::ThreadNameMutex());
    return ::host::detail::ThreadNames();
}

ULONG ReferenceCount(const model::Counted* object) { return object ? object->ReferenceCount() : 0; }
long LiveObjects(CountedKind kind) { return model::LiveCount(kind); }

}  // namespace qvtest::host

// Filling the host services stand-in: controllers with their data types, components and
// documentation, locales, error descriptions, the name rule, and failures to exercise the
// error paths. What is made here lasts until the platform is reset, which releases the
// model's references; pointers handed out are borrowed from the model.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/detail/model.h"
#include "host/host_services.h"

namespace qvtest::host {

using AuditEntry = ::host::detail::AuditEntry;
using ::host::detail::CountedKind;

JmController* AddController(const CString& name);
JmDataType* AddDataType(JmController* controller, const CString& name, bool supported = true);
JmComponent* AddComponent(JmController* controller, const CString& name);
JmObject* AddPlainObject(JmController* controller);
void RemoveObject(JmObject* object);

// "" is the qualifier of the description; an empty text removes the comment.
void SetLocalizedText(JmComponent* component, const CString& qualifier, const JmLocale& locale, const CString& text);
void SetDescription(JmComponent* component, const JmLocale& locale, const CString& text);
void AddProjectLocale(JmController* controller, const JmLocale& locale);
void SetProjectDefaultLocale(JmController* controller, const JmLocale& locale);
void SetCurrentLocale(JmController* controller, const JmLocale& locale);
void SetMultiLanguageEnabled(JmController* controller, bool enabled);

void SetCollectionFailure(JmController* controller, HRESULT result);
void SetEnumeratorFailure(JmController* controller, HRESULT result);
void SetNameFailure(JmComponent* component, HRESULT result);

JmLocale AddCustomLocale(const CString& name, const CString& localizedName, const CString& nativeName,
                         bool installed = true, bool specific = true);
void SetUserDefaultLocale(const JmLocale& locale);

void SetErrorDescription(LONG code, const CString& text, const CString& other = CString());
const std::vector<AuditEntry>& AuditTrail();
void SetValidCharacterRule(std::function<bool(WCHAR)> rule);

// The names JmSetThreadName was given, with the threads' ids, in order.
std::vector<std::pair<DWORD, std::string>> ThreadNames();

// Reference counts, to check that callers release what they take.
ULONG ReferenceCount(const ::host::detail::Counted* object);
// Counted objects of a kind alive in the process.
long LiveObjects(CountedKind kind);

}  // namespace qvtest::host

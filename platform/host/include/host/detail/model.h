// Filling the host's object model. The host application builds its model when it opens a
// project; the stand-in is filled by tests and the gallery through these functions (see
// qvtest/host.h). Everything made here lasts until the platform is reset.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/controller.h"
#include "host/locale.h"
#include "host/services.h"
#include "mfc/cstring.h"

namespace host::detail {

// ---- controllers and their objects ---------------------------------------------------
// A new controller; the model holds it (one reference) until the reset. The pointer is
// borrowed.
JmController* AddController(const CString& name);
// Objects of a controller, in the order added; the controller holds them. Borrowed pointers.
JmDataType* AddDataType(JmController* controller, const CString& name, bool supported);
JmComponent* AddComponent(JmController* controller, const CString& name);
// An object of the controller that is no component (it has no name or documentation).
JmObject* AddPlainObject(JmController* controller);
// The controller lets the object go: GetController fails from then on. The object lives on
// while others hold references to it.
void RemoveObject(JmObject* object);

// ---- documentation -------------------------------------------------------------------
// Sets the component's comment of the qualifier in the language; an empty text removes it.
// The language joins the project's languages when it is not among them.
void SetLocalizedText(JmComponent* component, const CString& qualifier, const JmLocale& locale,
                      const CString& text);
// Appends a language to the project's languages (once).
void AddProjectLocale(JmController* controller, const JmLocale& locale);
// The project's default language (at first the user's default locale); it joins the
// project's languages.
void SetProjectDefaultLocale(JmController* controller, const JmLocale& locale);
// The language the user documents in; the invariant locale means none is chosen.
void SetCurrentLocale(JmController* controller, const JmLocale& locale);
void SetMultiLanguageEnabled(JmController* controller, bool enabled);

// ---- failures ------------------------------------------------------------------------
// The result GetCollection or CreateEnumerator fails with; S_OK makes it succeed again.
void SetCollectionFailure(JmController* controller, HRESULT result);
void SetEnumeratorFailure(JmController* controller, HRESULT result);
// The result GetName fails with; S_OK makes it succeed again.
void SetNameFailure(JmComponent* component, HRESULT result);

// ---- locales -------------------------------------------------------------------------
// A custom locale; an installed one is among GetAllBuiltinLocales; a specific one names a
// language in a region. A name that is known already gives that locale unchanged.
JmLocale AddCustomLocale(const CString& name, const CString& localizedName, const CString& nativeName,
                         bool installed, bool specific);
// What JmLocale::GetDefaultLocale answers (en-US at first).
void SetUserDefaultLocale(const JmLocale& locale);

// ---- free services -------------------------------------------------------------------
void SetErrorDescription(LONG code, const CString& text, const CString& other);

struct AuditEntry {
    JmAudit::EAuditType type;
    std::optional<CString> source;  // nullopt for a null text
    std::optional<CString> message;
    std::optional<CString> detail1;
    std::optional<CString> detail2;
    std::optional<CString> detail3;
};
const std::vector<AuditEntry>& AuditTrail();

// The rule of JmIsValidCharacter; an empty function restores the default (ASCII letters,
// digits and the underscore).
void SetValidCharacterRule(std::function<bool(WCHAR)> rule);

}  // namespace host::detail

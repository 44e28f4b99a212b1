/*
 * Keeps error descriptions, an audit trail and a character rule in one state object that the
 * global Jm and MD functions use and the host::detail functions fill or inspect. A platform reset
 * replaces the whole state.
 */
#include "host/services.h"

#include <map>

#include "host/detail/model.h"
#include "win32/detail/platform_state.h"

namespace host::detail {
namespace {

struct ErrorDescription {
    CString text;
    CString other;
};

struct ServiceState {
    std::map<LONG, ErrorDescription> errors;
    std::vector<AuditEntry> audit;
    std::function<bool(WCHAR)> rule;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

void ResetServices() { State() = ServiceState{}; }

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Host, &ResetServices);

// Keeps a null argument apart from an empty string: null gives nullopt, an empty text gives an
// empty CString.
std::optional<CString> Kept(LPCWSTR text) {
    if (!text) {
        return std::nullopt;
    }
    return CString(text);
}

// Tag and data-type names of the controllers are made of ASCII letters, digits and
// underscores.
bool DefaultRule(WCHAR ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'_';
}

}  // namespace

void SetErrorDescription(LONG code, const CString& text, const CString& other) {
    State().errors[code] = ErrorDescription{text, other};
}

// A reference to the live list: later messages show up in it and may move its entries.
const std::vector<AuditEntry>& AuditTrail() { return State().audit; }

// An empty function brings DefaultRule back.
void SetValidCharacterRule(std::function<bool(WCHAR)> rule) { State().rule = std::move(rule); }

}  // namespace host::detail

// other comes before text here, the reverse of SetErrorDescription. For an unknown code both are
// left as they were.
BOOL JmGetErrorDescription(LONG code, CString& other, CString& text) {
    const auto& errors = host::detail::State().errors;
    auto it = errors.find(code);
    if (it == errors.end()) {
        return FALSE;
    }
    text = it->second.text;
    other = it->second.other;
    return TRUE;
}

void MDLogAuditTrailMsg(JmAudit::EAuditType type, LPCWSTR source, LPCWSTR message, LPCWSTR detail1,
                        LPCWSTR detail2, LPCWSTR detail3) {
    using host::detail::Kept;
    host::detail::State().audit.push_back(
        {type, Kept(source), Kept(message), Kept(detail1), Kept(detail2), Kept(detail3)});
}

BOOL JmIsValidCharacter(WCHAR ch) {
    const auto& rule = host::detail::State().rule;
    bool valid = rule ? rule(ch) : host::detail::DefaultRule(ch);
    return valid ? TRUE : FALSE;
}

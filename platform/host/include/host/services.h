// The host services that are free functions: error descriptions, the audit trail and the
// rule for the characters of names.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// Kinds of audit-trail entry.
struct JmAudit {
    enum EAuditType : int {
        eAuditInformation = 0,
        eAuditWarning = 1,
        eAuditError = 2,
        // Diagnostic entries of the user-interface libraries.
        eAuditDiagnostic = 132,
    };
};

// The host's description of an error code: nonzero when the code is known, text then holds
// its message and other the name of the error. Unknown codes leave both strings alone.
BOOL JmGetErrorDescription(LONG code, CString& other, CString& text);

// Records an entry in the audit trail. Null texts are allowed and kept apart from empty ones.
void MDLogAuditTrailMsg(JmAudit::EAuditType type, LPCWSTR source, LPCWSTR message, LPCWSTR detail1,
                        LPCWSTR detail2, LPCWSTR detail3);

// Nonzero when the character may appear in a tag or data-type name.
BOOL JmIsValidCharacter(WCHAR ch);

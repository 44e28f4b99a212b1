// The host utilities library: the diagnostic log directory and UTF-8 conversion.
#pragma once

#include <string>

#include "mfc/cstring.h"

// The directory of the diagnostic logs, ending with a separator ("C:\Logs\"); empty: no logs.
CString JmDiagnosticLogDirectory();
// The UTF-8 bytes of the text (unpaired surrogates become U+FFFD). S_OK, or E_POINTER.
HRESULT JmStringToUTF8(LPCWSTR text, std::string& utf8);

namespace host::detail {
void SetDiagnosticLogDirectory(const CString& directory);
}

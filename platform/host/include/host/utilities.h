// The host utilities library: the diagnostic log directory, UTF-8 conversion and thread names.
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

// Names a thread; 0xFFFFFFFF names the calling thread. The stand-in records the name.
void JmSetThreadName(DWORD threadId, LPCSTR threadName);

// Loading string-table texts into strings, and formatting from them.
#include <cstdarg>

#include "mfc/cstring.h"
#include "mfc/extension_module.h"
#include "win32/resources.h"

BOOL CString::LoadString(HINSTANCE instance, UINT id) {
    // A zero-sized buffer gives a read-only pointer to the counted text itself.
    LPCWSTR text = nullptr;
    int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return FALSE;
    SetString(text, length);
    return TRUE;
}

BOOL CString::LoadString(UINT id) { return LoadString(AfxFindStringResourceHandle(id), id); }

void CString::Format(UINT formatId, ...) {
    CString format;
    if (!format.LoadString(formatId)) return;
    va_list args;
    va_start(args, formatId);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatMessage(UINT formatId, ...) {
    CString format;
    if (!format.LoadString(formatId)) return;
    va_list args;
    va_start(args, formatId);
    FormatMessageV(format, &args);
    va_end(args);
}

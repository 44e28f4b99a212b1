// CString's conversion from narrow text of the system code page.
#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "win32/code_pages.h"

void CString::ConvertFromNarrow(LPCSTR text, int length) {
    if (length <= 0) {
        Empty();
        return;
    }
    int units = ::MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (units <= 0) AfxThrowInvalidArgException();
    LPWSTR p = PrepareWrite(units);
    ::MultiByteToWideChar(CP_ACP, 0, text, length, p, units);
    SetLength(units);
}

// A general notification of the host application (a change of a project, a controller's
// connection, an option), which the host hands to its status bar's panes unread.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

class AF_CNotif {
public:
    AF_CNotif() = default;
    AF_CNotif(UINT code, LPARAM data, LPCWSTR source = nullptr) : m_nCode(code), m_lData(data), m_strSource(source) {}

    UINT m_nCode = 0;
    LPARAM m_lData = 0;
    CString m_strSource;
};

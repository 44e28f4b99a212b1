// Error-code texts: a code of the environment or a communication status made a message.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// The string id of the first entry of the error-code table for the code; 0 when none.
UINT AF_GetErrorStringID(LONG code);
// The message of a code: its table text, else the host's description, else the generic
// "Code = ..." text (with the services' communication text as its first line for their
// range). Never empty.
CString AF_GetErrorString(LONG code);
// The text of a communication status, else the generic unknown-error text with the status.
CString AF_GetModuleErrorString(DWORD status);

// The communication status table, in search order.
struct QvCommStatusEntry {
    DWORD status;
    UINT stringId;
};
int QvCommStatusTableSize();
const QvCommStatusEntry* QvCommStatusTable();
// The string id of the first entry for the status; 0 when none.
UINT QvFindCommStatusStringId(DWORD status);

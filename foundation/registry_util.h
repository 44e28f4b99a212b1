// Registry helpers.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// The text of a REG_SZ or REG_EXPAND_SZ value (expanded for the latter); empty on any failure.
CString QvGetRegValueString(HKEY key, LPCWSTR valueName);
// As above, with the value name from the string table (id 0: the key's default value).
CString QvGetRegValueString(HKEY key, UINT valueNameId);

BOOL QvRegValueExists(HKEY key, LPCWSTR valueName);
BOOL QvRegValueExists(HKEY key, UINT valueNameId);

// Deletes a sub-key with everything below it; a registry error code. A null or empty sub-key
// is refused with ERROR_INVALID_PARAMETER (it would name the parent itself).
LONG QvRegKeyDelete(HKEY parent, LPCWSTR subKey);
// The same below the application's registry key.
LONG QvAppRegKeyDelete(LPCWSTR subKey);

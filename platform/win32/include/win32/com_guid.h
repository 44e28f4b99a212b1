// GUIDs: new ones, and their braced text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include "win32/base_types.h"
#include "win32/com_base.h"

// A new random (version 4) GUID.
HRESULT CoCreateGuid(GUID* pguid);
// Writes the braced, upper-case text with its terminator; the number of characters written
// (39), or 0 when cchMax is smaller.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// Reads the braced text; CO_E_CLASSSTRING (IIDFromString: E_INVALIDARG) for anything else.
HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid);

// The class registry behind CoCreateInstance and CLSIDFromProgID: classes the platform
// ships (registered at start-up) and classes a test registers for one case.
#pragma once

#include <string_view>

#include "win32/com_automation.h"

namespace win32::detail {

// Makes a new object answering riid, or fails as QueryInterface would.
using ComCreateFunction = HRESULT (*)(REFIID riid, void** object);

// Registering an id again replaces the class. Safe to call from static initialisers.
void RegisterComClass(REFCLSID clsid, std::u16string_view progId, ComCreateFunction create);
// A class known until the next reset (for tests); it shadows a shipped one.
void RegisterTemporaryComClass(REFCLSID clsid, std::u16string_view progId, ComCreateFunction create);

struct ComClassRegistration {
    ComClassRegistration(REFCLSID clsid, std::u16string_view progId, ComCreateFunction create) {
        RegisterComClass(clsid, progId, create);
    }
};

}  // namespace win32::detail

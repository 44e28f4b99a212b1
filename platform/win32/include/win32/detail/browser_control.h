// Test seams of the browser control: what it shows itself (its script-error message and its
// own context menu), raising a script error as a page would, and waiting for loads.
#pragma once

#include <string>
#include <vector>

#include "win32/web_browser.h"

namespace win32::detail {

struct BrowserShownUi {
    std::vector<std::u16string> messages;  // "An error has occurred on this page" per unanswered script error
    int contextMenus = 0;                  // the browser's own context menu, shown when no handler took it
};
BrowserShownUi& BrowserShown();

// As a page's script error: asks the site's command target (OLECMDID_SHOWSCRIPTERROR in
// CGID_DocHostCommandHandler). True when the answer lets scripts go on.
bool RaiseBrowserScriptError(IWebBrowser2* browser);

// The window a top-level browser draws in (null before in-place activation).
HWND BrowserWindow(IWebBrowser2* browser);
// The browser object of a frame by its name, searched from the top level; referenced.
IWebBrowser2* BrowserFrame(IWebBrowser2* top, std::u16string_view name);

}  // namespace win32::detail

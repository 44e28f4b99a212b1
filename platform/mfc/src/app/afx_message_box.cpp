/*
 * Shows a message box owned by the main window, or else the active one, and captioned with the
 * application's name; the string-id overload loads its text and forwards to the other.
 */
#include "mfc/afx_message_box.h"

#include "mfc/cstring.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"
#include "win32/focus.h"

namespace {

HWND BoxOwner() {
    CWnd* main = AfxGetMainWnd();
    // IsWindow also rejects a main window object whose handle is null or already destroyed.
    if (main && ::IsWindow(main->GetSafeHwnd())) return main->GetSafeHwnd();
    return ::GetActiveWindow();
}

}  // namespace

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
    CWinApp* app = AfxGetApp();
    LPCWSTR caption = app && app->m_pszAppName ? app->m_pszAppName : u"";
    return ::MessageBoxW(BoxOwner(), lpszText ? lpszText : u"", caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // A help id of -1 is replaced by the prompt's own id.
    return AfxMessageBox(prompt.GetString(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

#include "mfc/framework_classes.h"

#include "mfc/extension_module.h"
#include "mfc/wnd.h"
#include "win32/gdi_types.h"
#include "win32/icons.h"
#include "win32/window_classes.h"

namespace {

BOOL Register(LPCWSTR name, UINT style, HBRUSH background, HICON icon) {
    WNDCLASSW wc{};
    if (::GetClassInfoW(AfxGetInstanceHandle(), name, &wc)) return TRUE;
    wc = WNDCLASSW{};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    return AfxRegisterClass(&wc);
}

}  // namespace

BOOL AfxDeferRegisterClass(LONG fToRegister) {
    BOOL ok = TRUE;
    // Bars take no double clicks and paint in the button face.
    if ((fToRegister & AFX_WNDCONTROLBAR_REG) &&
        !Register(AFX_WNDCONTROLBAR, 0, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), nullptr))
        ok = FALSE;
    // The frame's client is covered by its children: no background of its own.
    if ((fToRegister & AFX_WNDMDIFRAME_REG) &&
        !Register(AFX_WNDMDIFRAME, CS_DBLCLKS, nullptr, ::LoadIconW(nullptr, IDI_APPLICATION)))
        ok = FALSE;
    return ok;
}

// The cursors of the non-client parts, as DefWindowProcW's WM_SETCURSOR shows them.
#include "win32/detail/hit_test.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"

namespace win32::detail {

HCURSOR CursorForHitCode(int hitTest) {
    LPCWSTR shape = IDC_ARROW;
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTSIZE: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    default: break;
    }
    return LoadCursorW(nullptr, shape);
}

}  // namespace win32::detail

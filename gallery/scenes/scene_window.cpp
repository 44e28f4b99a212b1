#include "gallery/scenes/scene_window.h"

#include <string>

#include "qvtest/screen_capture.h"

namespace gallery {

bool SceneWindow::Open(LPCWSTR title, int clientWidth, int clientHeight) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN;
    LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    if (!CreateEx(0, windowClass, title, style, 20, 20, clientWidth, clientHeight, nullptr, nullptr)) return false;
    // Grow the frame by what the border and caption take from the client area.
    RECT window{}, client{};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    int extraWidth = (window.right - window.left) - client.right;
    int extraHeight = (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, clientWidth + extraWidth, clientHeight + extraHeight,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::SetActiveWindow(m_hWnd);
    return true;
}

HFONT SceneWindow::DialogFont() {
    if (!m_font.GetSafeHandle()) {
        LOGFONTW lf{};
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        std::u16string face = u"MS Shell Dlg";
        face.copy(lf.lfFaceName, face.size());
        m_font.CreateFontIndirect(&lf);
    }
    return static_cast<HFONT>(m_font);
}

qvtest::Image SceneWindow::Capture() {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    return qvtest::CaptureWindow(m_hWnd, false);
}

}  // namespace gallery

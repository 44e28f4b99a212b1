#include "foundation/fading_window.h"

#include <algorithm>

#include "mfc/wnd.h"
#include "win32/gdi_objects.h"
#include "win32/user.h"

namespace {

// Guards AfterMessage of every fading filter: FadeWindow sends messages of its own.
bool g_inAfterMessage = false;

class ReentryGuard {
public:
    ReentryGuard() { g_inAfterMessage = true; }
    ~ReentryGuard() { g_inAfterMessage = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
};

bool InRange(UINT message, UINT first, UINT last) { return message >= first && message <= last; }

}  // namespace

AF_BFadingWindow::AF_BFadingWindow() = default;

AF_BFadingWindow::~AF_BFadingWindow() { StopListening(); }

HWND AF_BFadingWindow::FadedWindow() const {
    if (const CWnd* wnd = dynamic_cast<const CWnd*>(this)) return wnd->GetSafeHwnd();
    return m_hWnd;
}

void AF_BFadingWindow::KillFadeTimer() {
    if (!m_nTimerID) return;
    if (m_hWnd) ::KillTimer(m_hWnd, kFadeTimerId);
    m_nTimerID = 0;
}

void AF_BFadingWindow::StopListening() {
    KillFadeTimer();
    QV_CMessageFilter::StopListening();
}

void AF_BFadingWindow::EnableFading(HWND hWnd, bool bEnable, int nAlpha) {
    if (bEnable) {
        if (IsHooked()) StopListening();
        m_nAlpha = nAlpha;
        m_nStartAlpha = nAlpha;
        FadeWindow(nAlpha);
        ListenTo(hWnd);
        return;
    }
    StopListening();
    if (::IsWindow(hWnd)) {
        LONG_PTR ex = GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
        if (ex & WS_EX_LAYERED) SetWindowLongPtrW(hWnd, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    }
}

void AF_BFadingWindow::FadeWindow(int nAlpha) {
    HWND hWnd = FadedWindow();
    m_nAlpha = nAlpha;
    if (!::IsWindow(hWnd)) return;
    LONG_PTR ex = GetWindowLongPtrW(hWnd, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(hWnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(hWnd, GetSysColor(COLOR_WINDOW), static_cast<BYTE>(std::clamp(nAlpha, 0, 255)),
                                 LWA_ALPHA);
}

bool AF_BFadingWindow::IsMessageAStopFadingMessage(UINT message) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_WINDOWPOSCHANGING:
    case WM_COMMAND: return true;
    default: return InRange(message, WM_KEYFIRST, 0x0108) || InRange(message, WM_MOUSEFIRST, 0x0209);
    }
}

LRESULT AF_BFadingWindow::AfterMessage(UINT message, WPARAM, LPARAM) {
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        StopListening();
        return 0;
    }
    if (!::IsWindowVisible(m_hWnd) || g_inAfterMessage) return 0;
    ReentryGuard guard;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    if (!m_nTimerID) {
        MSG pending;
        const bool inside = ::PtInRect(&rect, cursor);
        if (!inside && !::PeekMessageW(&pending, m_hWnd, WM_MOUSEFIRST, 0x0209, PM_NOREMOVE) &&
            !::PeekMessageW(&pending, m_hWnd, WM_KEYFIRST, 0x0108, PM_NOREMOVE)) {
            if (m_nStartAlpha == 255) m_nAlpha = 255;
            m_nTimerID = ::SetTimer(m_hWnd, kFadeTimerId, kFirstPeriod, &TimerProc);
        }
        return 0;
    }
    if (IsMessageAStopFadingMessage(message)) {
        KillFadeTimer();
        if (m_nAlpha < 255) FadeWindow(255);
    }
    return 0;
}

void AF_BFadingWindow::Tick() {
    if (m_nAlpha <= m_nMinimumAlpha) return;
    if (m_nAlpha == m_nStartAlpha) {
        ::KillTimer(m_hWnd, kFadeTimerId);
        m_nTimerID = ::SetTimer(m_hWnd, kFadeTimerId, kStepPeriod, &TimerProc);
    }
    FadeWindow(std::max(0, m_nAlpha - kStep));
}

void AF_BFadingWindow::TimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD) {
    if (idEvent != kFadeTimerId) return;
    QV_CMessageFilterArray* chain = nullptr;
    if (!Lookup(hWnd, &chain)) return;
    // Only the fading filters of the chain fade; a tick may change the chain.
    for (INT_PTR i = 0; Lookup(hWnd, &chain) && i < chain->GetSize(); ++i)
        if (auto* fading = dynamic_cast<AF_BFadingWindow*>(chain->GetAt(i))) fading->Tick();
}

bool AF_BFadingWindow::IsFocusWithin(HWND hWnd) {
    if (!::IsWindow(hWnd) || !::IsWindowVisible(hWnd)) return false;
    for (HWND h = ::GetFocus(); h; h = ::GetParent(h))
        if (h == hWnd) return true;
    return false;
}

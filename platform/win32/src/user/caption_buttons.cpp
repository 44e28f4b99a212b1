// The Close box's press, push and release, tracked with the capture as a button is.
#include <mutex>

#include "win32/detail/hit_test.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/system_menu.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"

namespace win32::detail {
namespace {

struct Press {
    HWND hwnd = nullptr;
    bool pushed = false;
};

std::mutex g_mutex;
Press g_press;

void ResetPress() {
    std::lock_guard lock(g_mutex);
    g_press = Press{};
}

ResetRegistration g_reset(reset_order::Windows, &ResetPress);

Press Current() {
    std::lock_guard lock(g_mutex);
    return g_press;
}

// Changes the pushed look, repainting the frame when it changed.
void SetPushed(HWND hwnd, bool pushed) {
    {
        std::lock_guard lock(g_mutex);
        if (g_press.hwnd != hwnd || g_press.pushed == pushed) return;
        g_press.pushed = pushed;
    }
    PaintNonClient(hwnd);
}

// Ends the press; returns whether the box was pushed.
bool End(HWND hwnd) {
    bool pushed;
    {
        std::lock_guard lock(g_mutex);
        if (g_press.hwnd != hwnd) return false;
        pushed = g_press.pushed;
        g_press = Press{};
    }
    if (pushed) PaintNonClient(hwnd);
    return pushed;
}

}  // namespace

bool CaptionButtonDown(HWND hwnd, int hitTest, POINT) {
    if (hitTest != HTCLOSE) return false;
    if (!SystemCommandEnabled(hwnd, static_cast<UINT>(SC_CLOSE))) return true;
    {
        std::lock_guard lock(g_mutex);
        g_press = Press{hwnd, false};
    }
    SetCapture(hwnd);
    SetPushed(hwnd, true);
    return true;
}

bool CaptionButtonMove(HWND hwnd, POINT screen) {
    if (Current().hwnd != hwnd) return false;
    SetPushed(hwnd, DefaultHitTest(hwnd, screen) == HTCLOSE);
    return true;
}

bool CaptionButtonUp(HWND hwnd, POINT screen) {
    if (Current().hwnd != hwnd) return false;
    End(hwnd);
    if (GetCapture() == hwnd) ReleaseCapture();
    // The command goes only when the release is on the box and Close is still offered.
    if (DefaultHitTest(hwnd, screen) == HTCLOSE && SystemCommandEnabled(hwnd, static_cast<UINT>(SC_CLOSE)))
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return true;
}

void CaptionButtonCancel(HWND hwnd) { End(hwnd); }

void ForgetCaptionPress(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    if (g_press.hwnd == hwnd) g_press = Press{};
}

bool CloseBoxPushed(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    return g_press.hwnd == hwnd && g_press.pushed;
}

}  // namespace win32::detail

#include "qvtest/browser.h"

#include <chrono>
#include <thread>

#include "qvtest/screen_capture.h"
#include "win32/detail/browser_control.h"
#include "win32/detail/browser_load.h"
#include "win32/message_queue.h"

namespace qvtest {

bool PumpUntilLoaded(int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpUntilIdle();
        MSG msg;
        bool queued = PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
        if (win32::detail::PendingBrowserWork() == 0 && !queued) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        if (!queued) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool RaiseScriptError(IWebBrowser2* browser) { return win32::detail::RaiseBrowserScriptError(browser); }
std::vector<std::u16string> BrowserMessages() { return win32::detail::BrowserShown().messages; }
int BrowserOwnContextMenus() { return win32::detail::BrowserShown().contextMenus; }
void SetBrowserDocumentLimit(std::size_t bytes) { win32::detail::SetBrowserDocumentLimit(bytes); }
HWND BrowserWindow(IWebBrowser2* browser) { return win32::detail::BrowserWindow(browser); }
IWebBrowser2* BrowserFrame(IWebBrowser2* top, std::u16string_view name) {
    return win32::detail::BrowserFrame(top, name);
}

}  // namespace qvtest

// HTML bytes as a page of the browser control: decoded, parsed with its style sheets and
// images, laid out to the window's size with its frames and framesets, drawn, scrolled and
// clicked. Nothing may crash or hang, and the navigation always completes (a page or the
// error page).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "win32/com_automation.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/user.h"
#include "win32/web_browser.h"
#include "win32/windows_core.h"

namespace {
IWebBrowser2* g_browser = nullptr;
HWND g_window = nullptr;

void Setup() {
    CoInitialize(nullptr);
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                                  nullptr);
    CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                     reinterpret_cast<void**>(&g_browser));
    IOleObject* ole = nullptr;
    g_browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
    RECT r{0, 0, 320, 240};
    ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, parent, &r);
    ole->Release();
    g_window = qvtest::BrowserWindow(g_browser);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (g_browser == nullptr) Setup();
    if (size > 200000) return 0;
    // Bytes after the first NUL are a resource of the page ("res.bin": an image or a style sheet).
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t nul = text.find('\0');
    std::string page = text.substr(0, nul);
    std::string resource = nul == std::string::npos ? std::string() : text.substr(nul + 1);
    std::ofstream(qvtest::ScratchDirectory() + "/page.htm", std::ios::binary)
        .write(page.data(), static_cast<std::streamsize>(page.size()));
    std::ofstream(qvtest::ScratchDirectory() + "/res.bin", std::ios::binary)
        .write(resource.data(), static_cast<std::streamsize>(resource.size()));
    // Frames may name the page itself: the same document nested (bounded by the loader's limits).
    std::ofstream(qvtest::ScratchDirectory() + "/frame.htm") << "<p>frame</p>";
    VARIANT url, empty;
    VariantInit(&url);
    VariantInit(&empty);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(u"C:\\page.htm");
    g_browser->Navigate2(&url, &empty, &empty, &empty, &empty);
    VariantClear(&url);
    if (!qvtest::PumpUntilLoaded(20000)) std::abort();
    InvalidateRect(g_window, nullptr, FALSE);
    UpdateWindow(g_window);
    SendMessageW(g_window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(10, 10));
    UpdateWindow(g_window);
    SendMessageW(g_window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    SendMessageW(g_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageW(g_window, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    // A frame's own window scrolls and takes clicks by itself.
    if (HWND frame = GetWindow(g_window, GW_CHILD)) {
        SendMessageW(frame, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(5, 5));
        SendMessageW(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(frame, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        UpdateWindow(g_window);
    }
    if (!qvtest::PumpUntilLoaded(20000)) std::abort();
    return 0;
}

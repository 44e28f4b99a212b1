// Test controls of the browser control: waiting for its loads, raising a script error as a
// page would, what it showed itself, the size bound, and a loopback HTTP server for pages.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win32/web_browser.h"

namespace qvtest {

// Runs the message loop until no load is pending and the queue is empty, at most the given
// real milliseconds. False when loads were still pending at the end.
bool PumpUntilLoaded(int timeoutMs = 10000);

// True when the site's answer lets scripts go on.
bool RaiseScriptError(IWebBrowser2* browser);
// "An error has occurred on this page" once per script error nobody answered.
std::vector<std::u16string> BrowserMessages();
int BrowserOwnContextMenus();
void SetBrowserDocumentLimit(std::size_t bytes);
HWND BrowserWindow(IWebBrowser2* browser);
// A frame's browser object by name (referenced), null when there is none.
IWebBrowser2* BrowserFrame(IWebBrowser2* top, std::u16string_view name);

struct HttpRequestRecord {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

// An HTTP server on 127.0.0.1 at a free port, answering every request with the handler's
// page (text/html); requests are recorded. Stop() (or destruction) ends it.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const HttpRequestRecord&)>;
    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    std::u16string Url(const std::string& path) const;
    std::vector<HttpRequestRecord> Requests() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace qvtest

// The report browser on report-sized pages: a tag report of 2,000 and 20,000 rows loaded
// over the loopback (Navigate2 to DocumentComplete) and scrolled a screenful at a time with
// its repaints, beside Qt's QTextDocument on the same HTML; AspxNavigateWithXMLTo posting a
// 20,000-tag project beside cpp-httplib's client posting the same bytes; EscapeXMLChars
// over growing texts (one pass: linear).
#include <benchmark/benchmark.h>

#include <string>

#include "browser_peers.h"
#include "frames/browser/tarvel_web_browser_with_server.h"
#include "host/detail/reports.h"
#include "host/reports_bridge.h"
#include "qvtest/browser.h"
#include "qvtest/reset.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/user.h"
#include "win32/web_browser.h"
#include "win32/windows_core.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Ten page-downs follow the first paint, so the browser draws 11 screenfuls; the Qt peer is asked
// for kScreens + 1 to match.
constexpr int kScreens = 10;

std::string ReportHtml(int rows) {
    std::string html =
        "<html><head><style>body{font-family:Arial;font-size:12px}td{border:1px solid #808080}</style></head>"
        "<body><h2>Tag Report</h2><table><tr><th>Name</th><th>Data Type</th><th>Description</th></tr>";
    for (int i = 0; i < rows; ++i)
        html += "<tr><td>Tag_" + std::to_string(i) + "</td><td>DINT</td><td>Counter of station " + std::to_string(i % 97) +
                "</td></tr>";
    return html + "</table></body></html>";
}

std::u16string ProjectXml(int tags) {
    std::u16string xml = u"<Project><Controller Name=\"Line_3\">";
    for (int i = 0; i < tags; ++i) {
        std::string n = std::to_string(i);
        // Each description holds a U+001E character for the escaping to work on. The literal is
        // split after \x1E because a hex escape takes every hex digit that follows: the c of
        // "counter" would otherwise join it as U+01EC.
        xml += u"<Tag Name=\"Tag_" + std::u16string(n.begin(), n.end()) +
               u"\" DataType=\"DINT\" Description=\"Station\x1E" u"counter\"/>";
    }
    return xml + u"</Controller></Project>";
}

// Hosts one WebBrowser control in a bare popup window for the length of a benchmark. The
// constructor sets up COM, parent, control and in-place window in that order, and the destructor
// closes and releases the control before CoUninitialize, because no interface may be used after
// it.
struct Browser {
    HWND parent = nullptr;
    IWebBrowser2* web = nullptr;
    HWND window = nullptr;
    Browser() {
        CoInitialize(nullptr);
        parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                 nullptr, nullptr);
        CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                         reinterpret_cast<void**>(&web));
        IOleObject* ole = nullptr;
        web->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
        RECT r{0, 0, kWidth, kHeight};
        ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, parent, &r);
        ole->Release();
        window = qvtest::BrowserWindow(web);
    }
    ~Browser() {
        IOleObject* ole = nullptr;
        web->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
        ole->Close(OLECLOSE_NOSAVE);
        ole->Release();
        web->Release();
        DestroyWindow(parent);
        CoUninitialize();
    }
    // Starts a plain GET: the four empty VARIANTs stand for no flags, target frame, post data or
    // headers. Navigation is asynchronous, so messages are pumped until the page is loaded. The
    // BSTR stays the caller's, and VariantClear frees it.
    void Navigate(const std::u16string& url) {
        VARIANT u, e;
        VariantInit(&u);
        VariantInit(&e);
        u.vt = VT_BSTR;
        u.bstrVal = SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
        web->Navigate2(&u, &e, &e, &e, &e);
        VariantClear(&u);
        qvtest::PumpUntilLoaded(600000);
    }
};

void BM_ReportOverLoopback(benchmark::State& state) {
    qvtest::ResetPlatform();
    const std::string html = ReportHtml(static_cast<int>(state.range(0)));
    qvtest::LoopbackServer server([&](const qvtest::HttpRequestRecord&) { return html; });
    Browser b;
    for (auto _ : state) {
        b.Navigate(server.Url("/report.htm"));
        UpdateWindow(b.window);
        // Each page-down is painted at once. Without UpdateWindow the invalid areas of several
        // scrolls could merge into a single WM_PAINT, and fewer than ten screens would be drawn.
        for (int s = 0; s < kScreens; ++s) {
            SendMessageW(b.window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
            UpdateWindow(b.window);
        }
    }
    server.Stop();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportOverLoopback)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReportQtTextDocument(benchmark::State& state) {
    const std::string html = ReportHtml(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(browser_peer::QtRenderAndScroll(html, kWidth, kHeight, kScreens + 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReportQtTextDocument)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AspxNavigateWithXml(benchmark::State& state) {
    qvtest::ResetPlatform();
    CoInitialize(nullptr);
    const CString xml(ProjectXml(static_cast<int>(state.range(0))).c_str());
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                  nullptr, nullptr);
    CString name(u"Reports"), folder(u"C:\\");
    {
        // The inner scope ends the browser object before the servers stop, its parent window is
        // destroyed and COM is closed.
        AF_CTarvelWebBrowserWithServer browser(name);
        browser.AddServer(name, folder);
        CRect rc(0, 0, kWidth, kHeight);
        browser.Create(rc, 777, CWnd::FromHandle(parent), nullptr);
        for (auto _ : state) {
            // The XML is built before the loop; the time covers the post and the pumping until the
            // answer has loaded.
            browser.AspxNavigateWithXMLTo(u"TagReport.aspx", xml);
            qvtest::PumpUntilLoaded(600000);
        }
        browser.ControlledDestroy();
    }
    host::detail::StopReportServers();
    DestroyWindow(parent);
    CoUninitialize();
}
BENCHMARK(BM_AspxNavigateWithXml)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HttplibPostPeer(benchmark::State& state) {
    qvtest::ResetPlatform();
    CString copy(ProjectXml(static_cast<int>(state.range(0))).c_str());
    // Every tag holds one U+001E, and the entity puts six characters in its place, so 20,000 tags
    // make the body 100,000 bytes longer. The text is all ASCII, which is why the cast to char
    // below loses nothing.
    copy.Replace(u"\x1E", u"&#x1E;");
    std::string body;
    for (int i = 0; i < copy.GetLength(); ++i) body.push_back(static_cast<char>(copy[i]));
    body.push_back('\0');
    CString name(u"Reports"), folder(u"C:\\");
    Brannock::Reports::Generator::TarvelWebServer bridge;
    bridge.AddServer(name, folder);
    CString url = bridge.GetServerUrl(name);
    int port = 0;
    // Reads the digits after the last colon: for a URL ending in :8080/ port becomes 8, 80, 808,
    // 8080, and the slash ends the loop.
    for (int i = url.ReverseFind(u':') + 1; i < url.GetLength() && url[i] >= u'0' && url[i] <= u'9'; ++i)
        port = port * 10 + (url[i] - u'0');
    for (auto _ : state)
        benchmark::DoNotOptimize(browser_peer::HttplibPost(port, "/TagReport.aspx", body, "text/xml; charset=\"utf-8\""));
    host::detail::StopReportServers();
}
BENCHMARK(BM_HttplibPostPeer)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Republishes EscapeXMLChars as a public member so that it can be timed on its own; the benchmark
// calls it without creating a browser window.
struct EscapeProbe : AF_CTarvelWebBrowserWithServer {
    using AF_CTarvelWebBrowserWithServer::AF_CTarvelWebBrowserWithServer;
    using AF_CTarvelWebBrowserWithServer::EscapeXMLChars;
};

void BM_EscapeXMLChars(benchmark::State& state) {
    const CString xml(ProjectXml(static_cast<int>(state.range(0))).c_str());
    CString name(u"n");
    EscapeProbe probe(name);
    for (auto _ : state) {
        // A fresh copy gives every call the same unescaped text; the copying is part of the
        // measured time.
        CString copy = xml;
        probe.EscapeXMLChars(copy);
        benchmark::DoNotOptimize(copy.GetLength());
    }
    // N is the number of tags, not of characters; the text grows almost in step with it, so a
    // linear fit in tags stands for one in length.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EscapeXMLChars)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN);

}  // namespace

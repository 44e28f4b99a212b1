/*
 * Drives a browser control that gets its pages from a local report server, and checks what reaches
 * the server, the client and the error log. The fixture maps the server name Reports to a folder
 * with small pages, then creates the control with a client that records its events as text.
 * Navigation calls only start the work, so the tests pump messages until loading ends before they
 * compare anything. Later tests swap the client or the window itself to check the installing of a
 * UI handler and the change from placeholder to browser.
 */
#include "frames/browser/tarvel_web_browser_with_server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/detail/reports.h"
#include "host/reports_bridge.h"
#include "host/utilities.h"
#include "qvtest/browser.h"
#include "qvtest/crt.h"
#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/files.h"
#include "win32/modules.h"

namespace {

// Turns each recorded event into one line of text, so that a test can compare the whole sequence,
// order included, with a single list.
class RecordingClient : public AF_IWebBrowserClient {
public:
    std::vector<std::string> calls;
    CString overrideTo;  // empty: do not take frame navigations over

    void BrowserNavComplete(CString& url, BOOL frame) override { Note("nav", url, frame); }
    void BrowserDocComplete(CString& url, BOOL frame) override { Note("doc", url, frame); }
    BOOL BrowserBeforeNav(CString& url, CString& second) override {
        // The flag tells here whether a second string came along, while for nav and doc it tells
        // whether the event belongs to a frame.
        Note("before", url, second.IsEmpty() ? 0 : 1);
        return FALSE;
    }
    BOOL BrowserShouldOverrideFrameNavigation(CString& url, CString&) override {
        Note("should", url, 0);
        // A non-empty overrideTo is the switch: it makes the client claim frame navigations and
        // also names the page to go to instead.
        return !overrideTo.IsEmpty();
    }
    BOOL BrowserOverrideFrameNavigation(CString&, CString&, CString& base, CString& newUrl) override {
        newUrl = base + overrideTo;
        return TRUE;
    }
    void BrowserProgressChange(LONG progress, LONG) override {
        // Only the closing value -1 is kept; the number of steps in between may vary and would
        // make an exact list unstable.
        if (progress == -1) calls.push_back("progress done");
    }

private:
    void Note(const char* what, const CString& url, int flag) {
        std::string s = what;
        s += " ";
        // Keeps the low byte of each UTF-16 unit, which is enough for the ASCII addresses used
        // here.
        for (int i = 0; i < url.GetLength(); ++i) s.push_back(static_cast<char>(url[i]));
        s += flag ? " 1" : " 0";
        calls.push_back(s);
    }
};

std::string ReadAll(const std::string& path) {
    // Binary mode keeps every \r and \n as stored, since the log tests compare them exactly. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReportBrowserTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
        dir = qvtest::ScratchDirectory();
        CreateDirectoryW(u"C:\\reports", nullptr);
        CreateDirectoryW(u"C:\\logs", nullptr);
        host::detail::SetDiagnosticLogDirectory(u"C:\\logs\\");
        std::ofstream(dir + "/reports/frames.htm") << "<html><body><iframe src=\"inner.htm\"></iframe></body></html>";
        std::ofstream(dir + "/reports/inner.htm") << "<p>inner</p>";
        std::ofstream(dir + "/reports/other.htm") << "<p>other</p>";
        parent.CreateEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        CString name(u"Reports"), folder(u"C:\\reports");
        // The server is registered before the control window exists, and it stays registered when
        // a test destroys and recreates that window.
        ASSERT_TRUE(browser.AddServer(name, folder));
        CRect rc(0, 0, 400, 300);
        ASSERT_TRUE(browser.Create(rc, 1234, &parent, &client));
    }
    void TearDown() override {
        // The order matters: the browser goes while its server, its parent window and COM are
        // still there.
        browser.ControlledDestroy();
        host::detail::StopReportServers();
        parent.DestroyWindow();
        CoUninitialize();
        PlatformTest::TearDown();
    }
    CString Location() {
        IWebBrowser2* b = nullptr;
        // Needs a live control, as GetControlUnknown gives null while the window is only a
        // placeholder. The interface obtained and the string are both owned here and released
        // below.
        browser.GetControlUnknown()->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&b));
        BSTR s = nullptr;
        b->get_LocationURL(&s);
        CString out(s, static_cast<int>(SysStringLen(s)));
        SysFreeString(s);
        b->Release();
        return out;
    }
    // The server object is a temporary that ends with this expression, so it does not keep the
    // bridge library loaded.
    CString Base() { return Brannock::Reports::Generator::TarvelWebServer().GetServerUrl(u"Reports"); }

    std::string dir;
    CWnd parent;
    // Declared before browser, because members are initialized in order of declaration and browser
    // is constructed from it.
    CString serverName{u"Reports"};
    AF_CTarvelWebBrowserWithServer browser{serverName};
    RecordingClient client;
};

TEST_F(ReportBrowserTest, PostsTheEscapedXmlAsUtf8WithOneNul) {
    // The literal is split because b is a hex digit and would otherwise become part of the \x1E
    // escape.
    browser.AspxNavigateWithXMLTo(u"tags.aspx", CString(u"a\x1E" u"b"));
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    browser.AspxNavigateWithXMLTo(u"tags.aspx", CString(u"\x1F\x00E9"));
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    auto requests = host::detail::ReportServerRequests(u"Reports");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/tags.aspx");
    EXPECT_EQ(requests[0].contentType, "text/xml; charset=\"utf-8\"");
    // The count of 9 is explicit so that the final NUL is compared too: a, six characters for
    // &#x1E;, b and the NUL. In the second body the é takes two UTF-8 bytes, which again gives 6 +
    // 2 + 1 = 9.
    EXPECT_EQ(requests[0].body, std::string("a&#x1E;b\0", 9));
    EXPECT_EQ(requests[1].body, std::string("&#x1F;\xC3\xA9\0", 9));
    EXPECT_EQ(Location(), Base() + u"tags.aspx");
    // Every bridge object was destroyed after its use: nothing holds the library loaded.
    EXPECT_EQ(GetModuleHandleW(kReportsBridgeModule), nullptr);
    // One living server object is enough to load the library, which shows that the null handle
    // above came from releasing it.
    Brannock::Reports::Generator::TarvelWebServer held;
    EXPECT_NE(GetModuleHandleW(kReportsBridgeModule), nullptr);
}

TEST_F(ReportBrowserTest, TheClientHearsTopLevelAndFrameEvents) {
    browser.AspxNavigateTo(u"frames.htm");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    std::string base;
    CString b = Base();
    for (int i = 0; i < b.GetLength(); ++i) base.push_back(static_cast<char>(b[i]));
    // Only the top-level page is announced by before; the frame goes through should instead, and
    // as overrideTo is empty it loads normally. The frame's document completes before the page
    // that contains it.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"before " + base + "frames.htm 0", "nav " + base + "frames.htm 0",
                                                      "should " + base + "inner.htm 0", "nav " + base + "inner.htm 1",
                                                      "doc " + base + "inner.htm 1", "doc " + base + "frames.htm 0",
                                                      "progress done"}));
}

TEST_F(ReportBrowserTest, AFrameOverrideWithoutTargetIsReissuedAtTheTop) {
    // The inner.htm frame is claimed by the client, which answers with the base plus other.htm,
    // and the whole browser moves there. That page has no frame, so the question does not come up
    // again.
    client.overrideTo = u"other.htm";
    browser.AspxNavigateTo(u"frames.htm");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    EXPECT_EQ(Location(), Base() + u"other.htm");
}

TEST_F(ReportBrowserTest, AFailedServerShowsTheErrorPageAndLogsTheEntry) {
    // The short text x=1 ends up in the address of the error page, the long one in the log.
    host::detail::FailReportServer(u"Reports", u"x=1", u"Line one\nLine two \x4E2D");
    // The third member is the day of the week and the fourth the day of the month, both 5 here; 9,
    // 7 and 3 give the 09:07:03 of the log entry.
    SYSTEMTIME t{2021, 3, 5, 5, 9, 7, 3, 0};
    qvtest::SetRuntimeLocalTime(&t);
    browser.AspxNavigateTo(u"tags.aspx");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    EXPECT_EQ(Location(), CString(u"C:\\reports\\ServerError.html?error=Server did not load: \"x%3D1\""));
    // The lone \n of the message is stored as \r\n, and the Chinese character, which the log
    // cannot represent, as a question mark.
    EXPECT_EQ(ReadAll(dir + "/logs/webErrors.txt"),
              "Mar 05, 2021 09:07:03 Server Exception\r\n\rLine one\r\nLine two ?\r\n\r");
    EXPECT_TRUE(host::detail::ReportServerRequests(u"Reports").empty());
}

TEST_F(ReportBrowserTest, TheShortErrorCannotAddParametersOrAQuote) {
    // Letters, digits and the signs - _ . ~ stay; the rest is written as percent codes of its
    // UTF-8 bytes, so é gives %C3%A9 and a space %20.
    EXPECT_EQ(AF_EncodeServerErrorText(u"a&b=c#d\"e f\x00E9-_.~"), CString(u"a%26b%3Dc%23d%22e%20f%C3%A9-_.~"));
}

TEST_F(ReportBrowserTest, TheLogRestartsOnlyBeyondAMillionBytes) {
    host::detail::FailReportServer(u"Reports", u"s", u"full");
    // The limit itself still appends: with 1000000 bytes the old x run stays in front and the file
    // grows, while one byte more leaves only the new entry.
    for (size_t size : {size_t{1000000}, size_t{1000001}}) {
        std::ofstream(dir + "/logs/webErrors.txt", std::ios::binary) << std::string(size, 'x');
        browser.AspxNavigateTo(u"p");
        ASSERT_TRUE(qvtest::PumpUntilLoaded());
        std::string log = ReadAll(dir + "/logs/webErrors.txt");
        const bool appended = size == 1000000;
        EXPECT_EQ(log.size() > size, appended) << size;
        EXPECT_EQ(log.find("x") == 0, appended) << size;
        EXPECT_NE(log.find(" Server Exception\r\n\rfull\r\n\r"), std::string::npos);
    }
}

TEST_F(ReportBrowserTest, WithoutTheBridgeNothingIsNavigated) {
    // The bridge is removed after SetUp has registered Reports, so the navigation calls fail for
    // lack of the library and not for an unknown server name.
    ASSERT_TRUE(qvtest::RemoveModule(kReportsBridgeModule));
    CString name(u"Other"), folder(u"C:\\reports");
    EXPECT_FALSE(browser.AddServer(name, folder));
    browser.AspxNavigateTo(u"frames.htm");
    browser.AspxNavigateWithXMLTo(u"tags.aspx", u"<a/>");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    EXPECT_TRUE(client.calls.empty());
    EXPECT_TRUE(host::detail::ReportServerRequests(u"Reports").empty());
}

TEST(EscapeXmlCharsTest, OnlyTheTwoSeparatorsAreReplaced) {
    // Makes the method callable from the test by republishing it in a derived type; no window is
    // needed.
    struct Probe : AF_CTarvelWebBrowserWithServer {
        using AF_CTarvelWebBrowserWithServer::AF_CTarvelWebBrowserWithServer;
        using AF_CTarvelWebBrowserWithServer::EscapeXMLChars;
    };
    CString name(u"n");
    Probe p(name);
    CString s(u"\x1F<a>\x1E\x1D&");
    p.EscapeXMLChars(s);
    // Markup, the ampersand and the neighbouring control character \x1D pass through. Each
    // separator grows from one character to six, so 7 characters become 17.
    EXPECT_EQ(s, CString(u"&#x1F;<a>&#x1E;\x1D&"));
}

}  // namespace

#include "frames/browser/web_ctrl_ui_handler.h"

namespace {

// Lets a test withhold the window or the handler, the two things SetUIHandler needs, and calls
// that method through Install.
class CustomUiClient : public AF_ACustomUIWebBrowserClient {
public:
    CWnd* wnd = nullptr;
    AF_CNoContextMenuWebCtrlUIHandler handler;
    bool giveHandler = true;
    IDocHostUIHandler* GetDocHostUIHandler() override { return giveHandler ? &handler : nullptr; }
    CWnd* GetBrowserWnd() override { return wnd; }
    HRESULT Install() { return SetUIHandler(); }
};

TEST_F(ReportBrowserTest, TheCustomUiClientInstallsItsHandlerOnEachDocument) {
    CustomUiClient custom;
    EXPECT_EQ(custom.Install(), E_FAIL);  // no window
    // The control made by SetUp reports to the other client, so it is replaced by one created with
    // this client.
    browser.ControlledDestroy();
    CRect rc(0, 0, 400, 300);
    ASSERT_TRUE(browser.Create(rc, 55, &parent, &custom));
    custom.wnd = &browser;
    custom.giveHandler = false;
    EXPECT_EQ(custom.Install(), E_FAIL);  // no handler
    custom.giveHandler = true;
    // Install is not called again after the handler became available: loading the document has to
    // install it.
    browser.AspxNavigateTo(u"other.htm");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    // The handler now answers the context menu: the browser shows none of its own.
    HWND w = browser.m_hWnd;
    ::SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(qvtest::BrowserOwnContextMenus(), 0);
    // Neutral answers elsewhere.
    CString a, b, c, d;
    EXPECT_FALSE(custom.BrowserBeforeNav(a, b));
    EXPECT_FALSE(custom.BrowserShouldOverrideFrameNavigation(a, b));
    EXPECT_FALSE(custom.BrowserOverrideFrameNavigation(a, b, c, d));
    // The document holds the handler: the browser goes before the handler does.
    browser.ClearBrowserClient();
    // custom is a local that is gone before TearDown runs, so the browser cannot be left to
    // TearDown. The second destroy there finds no window and must be harmless.
    browser.ControlledDestroy();
}

TEST_F(ReportBrowserTest, APlaceholderBecomesTheBrowserInItsPlace) {
    browser.ControlledDestroy();
    CRect rc(10, 20, 210, 120);
    ASSERT_TRUE(browser.CreateAsStatic(rc, 42, &parent, &client));
    EXPECT_EQ(browser.GetControlUnknown(), nullptr);
    browser.AspxNavigateTo(u"other.htm");  // no control: nothing
    // Keeps the id 42 and the rectangle, so the layout of the parent does not notice the change.
    browser.ReCreateAsWebBrowserIfNeeded(&client);
    ASSERT_NE(browser.GetControlUnknown(), nullptr);
    EXPECT_EQ(browser.GetDlgCtrlID(), 42);
    CRect now;
    browser.GetWindowRect(&now);
    // GetWindowRect gives screen coordinates, while rc was given relative to the parent.
    parent.ScreenToClient(&now);
    EXPECT_EQ(now, rc);
    browser.AspxNavigateTo(u"other.htm");
    ASSERT_TRUE(qvtest::PumpUntilLoaded());
    EXPECT_EQ(Location(), Base() + u"other.htm");
}

}  // namespace

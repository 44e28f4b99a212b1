#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/com_automation.h"
#include "win32/detail/browser_load.h"
#include "win32/detail/browser_url.h"
#include "win32/user.h"
#include "win32/web_browser.h"
#include "win32/window_classes.h"
#include "win32/windows_core.h"

namespace {

std::u16string Text(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

// ---- COM rules ---------------------------------------------------------------------------------
TEST(ComAutomationTest, StringsArraysAndVariantsKeepTheirRules) {
    BSTR s = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[3], 0);

    SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 1, 3);
    LONG lo = 0, hi = 0;
    ASSERT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    BYTE b = 7;
    for (LONG i : {0L, 4L}) EXPECT_EQ(SafeArrayPutElement(a, &i, &b), DISP_E_BADINDEX) << i;
    LONG i = 3;
    EXPECT_EQ(SafeArrayPutElement(a, &i, &b), S_OK);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(a, &data), S_OK);
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(static_cast<BYTE*>(data)[2], 7);
    SafeArrayUnaccessData(a);

    VARIANT v, copy;
    VariantInit(&v);
    VariantInit(&copy);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = a;
    ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
    EXPECT_NE(copy.parray, a);  // a deep copy
    EXPECT_EQ(VariantClear(&v), S_OK);
    BYTE got = 0;
    EXPECT_EQ(SafeArrayGetElement(copy.parray, &i, &got), S_OK);
    EXPECT_EQ(got, 7);
    VariantClear(&copy);

    VARIANT inner, ref;
    VariantInit(&inner);
    inner.vt = VT_BSTR;
    inner.bstrVal = s;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &inner;
    EXPECT_EQ(VariantDereference(&ref), &inner);
    VariantClear(&ref);  // by reference: owns nothing
    EXPECT_EQ(inner.vt, VT_BSTR);
    VariantClear(&inner);
}

class BrowserTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
    }
    void TearDown() override {
        CoUninitialize();
        PlatformTest::TearDown();
    }
};

TEST_F(BrowserTest, ClassesAreCreatedByProgIdOnlyWithCom) {
    CLSID id{};
    EXPECT_EQ(CLSIDFromProgID(u"shell.explorer.2", &id), S_OK);
    EXPECT_TRUE(IsEqualCLSID(id, CLSID_WebBrowser));
    EXPECT_EQ(CLSIDFromProgID(u"No.Such.Class", &id), CO_E_CLASSSTRING);
    IWebBrowser2* b = nullptr;
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                               reinterpret_cast<void**>(&b)),
              CO_E_NOTINITIALIZED);
    CoInitialize(nullptr);
    ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                               reinterpret_cast<void**>(&b)),
              S_OK);
    b->Release();
}

// ---- addresses -------------------------------------------------------------------------------------
TEST(BrowserUrlTest, ResAddressesReadModuleTypeAndName) {
    auto a = win32::detail::ParseResUrl(u"res://C:\\Lib\\qvlib.dll/3372");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->module, u"C:\\Lib\\qvlib.dll");
    EXPECT_TRUE(a->typeIsNumber);
    EXPECT_EQ(a->typeNumber, 23);
    EXPECT_TRUE(a->nameIsNumber);
    EXPECT_EQ(a->nameNumber, 3372);
    a = win32::detail::ParseResUrl(u"res://m.dll/#2/page.htm");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->typeNumber, 2);
    EXPECT_FALSE(a->nameIsNumber);
    EXPECT_EQ(a->name, u"page.htm");
    for (const char16_t* bad : {u"res://", u"res://m.dll", u"res://m.dll/", u"res:///x", u"res://m/a/b/c"})
        EXPECT_FALSE(win32::detail::ParseResUrl(bad)) << std::string(bad, bad + 8);
}

TEST(BrowserUrlTest, OnlyTheLoopbackIsReachable) {
    struct Case {
        const char* host;
        bool loopback;
    } cases[] = {{"127.0.0.1", true}, {"127.1.2.3", true}, {"LocalHost", true}, {"::1", true},
                 {"128.0.0.1", false}, {"127.0.0.1.example.com", false}, {"127.0.0", false},
                 {"127.0.0.256", false}, {"example.com", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(win32::detail::IsLoopbackHost(c.host), c.loopback) << c.host;
    auto h = win32::detail::ParseHttpUrl(u"http://[::1]:8080/a?b#c");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->host, "::1");
    EXPECT_EQ(h->port, 8080);
    EXPECT_EQ(h->target, "/a?b");
    EXPECT_FALSE(win32::detail::ParseHttpUrl(u"http://user@127.0.0.1/"));
}

TEST(BrowserUrlTest, LinksResolveAgainstTheirPage) {
    using win32::detail::ResolveUrl;
    EXPECT_EQ(ResolveUrl(u"http://h:1/a/b.htm?q", u"c.htm"), u"http://h:1/a/c.htm");
    EXPECT_EQ(ResolveUrl(u"http://h:1/a/b.htm", u"/x"), u"http://h:1/x");
    EXPECT_EQ(ResolveUrl(u"res://m.dll/page", u"other"), u"res://m.dll/other");
    EXPECT_EQ(ResolveUrl(u"C:\\web\\a.htm", u"b.htm"), u"C:\\web\\b.htm");
    EXPECT_EQ(ResolveUrl(u"C:\\web\\a.htm", u"app:open"), u"app:open");
    EXPECT_EQ(ResolveUrl(u"http://h/a", u"#top"), u"http://h/a#top");
}

// ---- the control ----------------------------------------------------------------------------------
struct Event {
    DISPID id;
    IDispatch* from;
    std::u16string url;
    std::u16string target;
    std::string post;
    std::u16string headers;
    LONG progress = 0;
};

// Records DWebBrowserEvents2 and may cancel navigations to one address.
class EventSink final : public IDispatch {
public:
    std::vector<Event> events;
    std::u16string cancelUrl;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        Event e{id, nullptr, {}, {}, {}, {}};
        auto arg = [&](UINT n) { return VariantDereference(&p->rgvarg[p->cArgs - 1 - n]); };
        if (id == DISPID_PROGRESSCHANGE) {
            e.progress = arg(0)->lVal;
        } else {
            e.from = arg(0)->pdispVal;
            e.url = Text(arg(1)->bstrVal);
        }
        if (id == DISPID_BEFORENAVIGATE2) {
            e.target = Text(arg(3)->bstrVal);
            if (arg(4)->vt == (VT_ARRAY | VT_UI1))
                e.post.assign(static_cast<char*>(arg(4)->parray->pvData), arg(4)->parray->rgsabound[0].cElements);
            e.headers = Text(arg(5)->bstrVal);
            if (e.url == cancelUrl) *p->rgvarg[0].pboolVal = VARIANT_TRUE;
        }
        events.push_back(e);
        return S_OK;
    }
};

class BrowserControlTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2,
                                   reinterpret_cast<void**>(&browser)),
                  S_OK);
        IOleObject* ole = nullptr;
        ASSERT_EQ(browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
        RECT r{0, 0, 320, 240};
        ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, parent, &r), S_OK);
        ole->Release();
        IConnectionPointContainer* cpc = nullptr;
        ASSERT_EQ(browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)), S_OK);
        ASSERT_EQ(cpc->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
        cpc->Release();
        ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
        dir = qvtest::ScratchDirectory();
    }
    void TearDown() override {
        if (point) {
            point->Unadvise(cookie);
            point->Release();
        }
        if (browser) {
            IOleObject* ole = nullptr;
            browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
            ole->Close(OLECLOSE_NOSAVE);
            ole->Release();
            browser->Release();
        }
        BrowserTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
    void Navigate(const std::u16string& url, const std::u16string& target = u"", SAFEARRAY* post = nullptr,
                  const std::u16string& headers = u"") {
        VARIANT u, t, p, h, empty;
        VariantInit(&u);
        VariantInit(&t);
        VariantInit(&p);
        VariantInit(&h);
        VariantInit(&empty);
        u.vt = VT_BSTR;
        u.bstrVal = SysAllocStringLen(url.data(), static_cast<UINT>(url.size()));
        if (!target.empty()) {
            t.vt = VT_BSTR;
            t.bstrVal = SysAllocStringLen(target.data(), static_cast<UINT>(target.size()));
        }
        if (post) {
            p.vt = VT_ARRAY | VT_UI1;
            p.parray = post;
        }
        h.vt = VT_BSTR;
        h.bstrVal = SysAllocStringLen(headers.data(), static_cast<UINT>(headers.size()));
        EXPECT_EQ(browser->Navigate2(&u, &empty, &t, &p, &h), S_OK);
        VariantClear(&u);
        VariantClear(&t);
        VariantClear(&p);
        VariantClear(&h);
        EXPECT_TRUE(qvtest::PumpUntilLoaded());
    }
    std::u16string Location() {
        BSTR b = nullptr;
        browser->get_LocationURL(&b);
        std::u16string s = Text(b);
        SysFreeString(b);
        return s;
    }
    std::vector<DISPID> Ids() const {
        std::vector<DISPID> ids;
        for (const auto& e : sink.events) ids.push_back(e.id);
        return ids;
    }

    HWND parent = nullptr;
    IWebBrowser2* browser = nullptr;
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
    EventSink sink;
    std::string dir;
};

TEST_F(BrowserControlTest, EventsComeInOrderWithFramesCompletingFirst) {
    Write("top.htm", "<html><body>Top<iframe name=\"side\" src=\"side.htm\"></iframe></body></html>");
    Write("side.htm", "<html><body>Side</body></html>");
    Navigate(u"C:\\top.htm");
    EXPECT_EQ(Ids(), (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_PROGRESSCHANGE, DISPID_PROGRESSCHANGE,
                                          DISPID_NAVIGATECOMPLETE2, DISPID_BEFORENAVIGATE2, DISPID_PROGRESSCHANGE,
                                          DISPID_PROGRESSCHANGE, DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,
                                          DISPID_DOCUMENTCOMPLETE, DISPID_PROGRESSCHANGE}));
    IWebBrowser2* frame = qvtest::BrowserFrame(browser, u"side");
    ASSERT_NE(frame, nullptr);
    const auto& e = sink.events;
    EXPECT_EQ(e[0].from, static_cast<IDispatch*>(browser));
    EXPECT_EQ(e[0].url, u"C:\\top.htm");
    EXPECT_EQ(e[4].from, static_cast<IDispatch*>(frame));
    EXPECT_EQ(e[4].url, u"C:\\side.htm");
    EXPECT_EQ(e[8].from, static_cast<IDispatch*>(frame));
    EXPECT_EQ(e[9].from, static_cast<IDispatch*>(browser));
    EXPECT_EQ(e.back().progress, -1);
    frame->Release();
    EXPECT_EQ(Location(), u"C:\\top.htm");
    IDispatch* doc = nullptr;
    ASSERT_EQ(browser->get_Document(&doc), S_OK);
    ICustomDoc* custom = nullptr;
    EXPECT_EQ(doc->QueryInterface(IID_ICustomDoc, reinterpret_cast<void**>(&custom)), S_OK);
    if (custom) custom->Release();
    doc->Release();
}

TEST_F(BrowserControlTest, ACancelledNavigationLoadsNothing) {
    Write("a.htm", "<p>a</p>");
    sink.cancelUrl = u"C:\\a.htm";
    Navigate(u"C:\\a.htm");
    EXPECT_EQ(Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    EXPECT_EQ(Location(), u"");
}

TEST_F(BrowserControlTest, AMissingFileShowsTheErrorPage) {
    Navigate(u"file:///C:/none.htm");
    EXPECT_EQ(Location(), u"file:///C:/none.htm");
    EXPECT_EQ(sink.events.back().id, DISPID_PROGRESSCHANGE);
    BSTR title = nullptr;
    browser->get_LocationName(&title);
    EXPECT_EQ(Text(title), u"Cannot find server");
    SysFreeString(title);
}

TEST_F(BrowserControlTest, PostsExactBytesToTheLoopbackAndRefusesOtherHosts) {
    qvtest::LoopbackServer server([](const qvtest::HttpRequestRecord&) { return std::string("<p>ok</p>"); });
    SAFEARRAY* post = SafeArrayCreateVector(VT_UI1, 0, 4);
    std::memcpy(post->pvData, "a\x1e" "b\0", 4);
    Navigate(server.Url("/report.aspx"), u"", post, u"Content-Type: text/xml; charset=\"utf-8\"\r\n");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/report.aspx");
    EXPECT_EQ(requests[0].contentType, "text/xml; charset=\"utf-8\"");
    EXPECT_EQ(requests[0].body, std::string("a\x1e" "b\0", 4));
    EXPECT_EQ(sink.events[0].post, std::string("a\x1e" "b\0", 4));

    // Another host, https, and res: from an http page all fail without a connection.
    std::string port = std::to_string(server.Port());
    for (std::u16string url : {u"http://example.com:" + std::u16string(port.begin(), port.end()) + u"/",
                               std::u16string(u"https://127.0.0.1/")}) {
        Navigate(url);
        BSTR title = nullptr;
        browser->get_LocationName(&title);
        EXPECT_EQ(Text(title), u"Cannot find server");
        SysFreeString(title);
    }
    EXPECT_EQ(server.Requests().size(), 1u);
    server.Stop();
}

TEST_F(BrowserControlTest, ADocumentBeyondTheBoundFailsInsteadOfBeingCut) {
    Write("big.htm", std::string(2000, 'x'));
    qvtest::SetBrowserDocumentLimit(1000);
    Navigate(u"C:\\big.htm");
    BSTR title = nullptr;
    browser->get_LocationName(&title);
    EXPECT_EQ(Text(title), u"Cannot find server");
    SysFreeString(title);
}

TEST_F(BrowserControlTest, APageIsDrawnAndALinkClickNavigates) {
    Write("p.htm",
          "<html><body style=\"margin:0\"><div style=\"background:#ff0000;width:60px;height:20px\"></div>"
          "<a href=\"q.htm\" style=\"font-size:30px\">LINK</a></body></html>");
    Write("q.htm", "<p>q</p>");
    Navigate(u"C:\\p.htm");
    HWND w = qvtest::BrowserWindow(browser);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    auto image = qvtest::CaptureWindow(w, true);
    ASSERT_GT(image.width, 70);
    EXPECT_EQ(image.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.At(70, 10), RGB(255, 255, 255));
    sink.events.clear();
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 35));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 35));
    EXPECT_TRUE(qvtest::PumpUntilLoaded());
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events[0].url, u"C:\\q.htm");
    EXPECT_EQ(Location(), u"C:\\q.htm");
}

TEST_F(BrowserControlTest, AnUnansweredScriptErrorShowsTheBrowsersMessage) {
    Write("a.htm", "<p>a</p>");
    Navigate(u"C:\\a.htm");
    EXPECT_FALSE(qvtest::RaiseScriptError(browser));
    EXPECT_EQ(qvtest::BrowserMessages(), std::vector<std::u16string>{u"An error has occurred on this page"});
}

}  // namespace

namespace {

TEST_F(BrowserControlTest, AFrameOfItsOwnPageStaysBlankInsteadOfNestingForever) {
    Write("self.htm", "<frameset rows=\"50%,50%\"><frame name=\"a\" src=\"self.htm\"><frame name=\"b\" src=\"b.htm\"></frameset>");
    Write("b.htm", "<iframe name=\"c\" src=\"self.htm\"></iframe>");
    Navigate(u"C:\\self.htm");
    EXPECT_EQ(sink.events.back().progress, -1);
    for (const char16_t* name : {u"a", u"c"}) {
        IWebBrowser2* frame = qvtest::BrowserFrame(browser, name);
        ASSERT_NE(frame, nullptr);
        BSTR url = nullptr;
        frame->get_LocationURL(&url);
        EXPECT_EQ(Text(url), u"about:blank");
        SysFreeString(url);
        frame->Release();
    }
}

TEST(BrowserCharsetTest, DocumentsAreDecodedToWellFormedUtf8) {
    using win32::detail::DecodeDocument;
    EXPECT_EQ(DecodeDocument("<p>\xE9</p>", "text/html; charset=ISO-8859-1"), "<p>\xC3\xA9</p>");
    EXPECT_EQ(DecodeDocument("<meta charset=\"windows-1252\"><p>\x80", ""), "<meta charset=\"windows-1252\"><p>\xE2\x82\xAC");
    EXPECT_EQ(DecodeDocument(std::string("\xFF\xFEh\0i\0", 6), ""), "hi");
    EXPECT_EQ(DecodeDocument("\xEF\xBB\xBF" "a\xFF", ""), "a\xEF\xBF\xBD");
}

}  // namespace

namespace {

// A client site answering script errors and context menus, counting what it was asked.
class AnsweringSite final : public IOleClientSite, public IOleCommandTarget, public IDocHostUIHandler {
public:
    int execs = 0, menus = 0, translated = 0;
    HRESULT QueryInterface(REFIID riid, void** o) override {
        if (riid == IID_IUnknown || riid == IID_IOleClientSite) *o = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleCommandTarget) *o = static_cast<IOleCommandTarget*>(this);
        else if (riid == IID_IDocHostUIHandler) *o = static_cast<IDocHostUIHandler*>(this);
        else {
            *o = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
    HRESULT QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) override { return E_NOTIMPL; }
    HRESULT Exec(const GUID* group, DWORD id, DWORD, VARIANT*, VARIANT* out) override {
        ++execs;
        if (group == nullptr || !IsEqualGUID(*group, CGID_DocHostCommandHandler) || id != OLECMDID_SHOWSCRIPTERROR)
            return OLECMDERR_E_NOTSUPPORTED;
        out->vt = VT_BOOL;
        out->boolVal = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override {
        ++menus;
        return S_OK;
    }
    HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return E_NOTIMPL; }
    HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*, IOleInPlaceUIWindow*) override {
        return S_FALSE;
    }
    HRESULT HideUI() override { return E_NOTIMPL; }
    HRESULT UpdateUI() override { return E_NOTIMPL; }
    HRESULT EnableModeless(BOOL) override { return E_NOTIMPL; }
    HRESULT OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
    HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return E_NOTIMPL; }
    HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return E_NOTIMPL; }
    HRESULT GetExternal(IDispatch**) override { return E_NOTIMPL; }
    HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) override {
        ++translated;
        return S_FALSE;
    }
    HRESULT FilterDataObject(IDataObject*, IDataObject**) override { return S_FALSE; }
};

TEST_F(BrowserControlTest, TheSiteAnswersScriptErrorsAndMenusAndTheDocumentsHandlerComesFirst) {
    AnsweringSite site, documentHandler;
    IOleObject* ole = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    ole->SetClientSite(&site);
    Write("a.htm", "<p>a</p>");
    Navigate(u"C:\\a.htm");
    EXPECT_EQ(site.translated, 1);
    EXPECT_TRUE(qvtest::RaiseScriptError(browser));
    EXPECT_EQ(site.execs, 1);
    EXPECT_TRUE(qvtest::BrowserMessages().empty());
    HWND w = qvtest::BrowserWindow(browser);
    SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(site.menus, 1);
    EXPECT_EQ(qvtest::BrowserOwnContextMenus(), 0);
    // A handler set on the document is asked instead of the site's.
    IDispatch* doc = nullptr;
    ASSERT_EQ(browser->get_Document(&doc), S_OK);
    ICustomDoc* custom = nullptr;
    ASSERT_EQ(doc->QueryInterface(IID_ICustomDoc, reinterpret_cast<void**>(&custom)), S_OK);
    EXPECT_EQ(custom->SetUIHandler(&documentHandler), S_OK);
    SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(documentHandler.menus, 1);
    EXPECT_EQ(site.menus, 1);
    custom->Release();
    doc->Release();
    // Without any site the browser shows its own menu.
    ole->SetClientSite(nullptr);
    ole->Release();
    Navigate(u"C:\\a.htm");
    SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(qvtest::BrowserOwnContextMenus(), 1);
}

}  // namespace

namespace {

TEST_F(BrowserControlTest, AnHttpPageCannotOpenFilesButTheHostMay) {
    Write("local.htm", "<p>local</p>");
    qvtest::LoopbackServer server([](const qvtest::HttpRequestRecord&) {
        return std::string("<html><body style=\"margin:0\"><a href=\"file:///C:/local.htm\" style=\"font-size:30px\">"
                           "LOCAL</a><iframe name=\"f\" src=\"C:\\local.htm\"></iframe></body></html>");
    });
    Navigate(server.Url("/page.htm"));
    IWebBrowser2* frame = qvtest::BrowserFrame(browser, u"f");
    ASSERT_NE(frame, nullptr);
    BSTR title = nullptr;
    frame->get_LocationName(&title);
    EXPECT_EQ(Text(title), u"Cannot find server");  // the frame was refused
    SysFreeString(title);
    frame->Release();
    HWND w = qvtest::BrowserWindow(browser);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 15));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 15));
    EXPECT_TRUE(qvtest::PumpUntilLoaded());
    browser->get_LocationName(&title);
    EXPECT_EQ(Text(title), u"Cannot find server");  // so was the link
    SysFreeString(title);
    // The host itself may show a file after an http page (the report browser's error page).
    Navigate(u"C:\\local.htm");
    browser->get_LocationName(&title);
    EXPECT_EQ(Text(title), u"");
    SysFreeString(title);
    EXPECT_EQ(Location(), u"C:\\local.htm");
    server.Stop();
}

}  // namespace

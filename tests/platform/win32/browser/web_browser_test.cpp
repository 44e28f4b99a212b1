/*
 * Tests the browser control and what it rests on: the COM string, array and variant rules, address
 * parsing, charset decoding, image decoding and frameset sizes. The helper functions are called
 * directly, while the control's tests build on fixtures that stack up: COM, then an activated
 * control in a popup window with an event sink, then drawing onto a recorded canvas. Such a test
 * writes pages to the scratch directory, which the control sees as C:\, or serves them from a
 * loopback server. It then navigates, pumps messages until the load has ended, and looks at the
 * recorded events, the location, the title or the pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/com_automation.h"
#include "win32/detail/browser_load.h"
#include "win32/detail/browser_page.h"
#include "win32/detail/browser_url.h"
#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/scroll_bars.h"
#include "win32/window_dcs.h"
#include "win32/user.h"
#include "win32/web_browser.h"
#include "win32/window_classes.h"
#include "win32/windows_core.h"

namespace {

// The length comes from the BSTR itself, so embedded zero characters survive, and a null BSTR
// reads as an empty string. The caller still owns and frees the BSTR.
std::u16string Text(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

// ---- COM rules ---------------------------------------------------------------------------------
TEST(ComAutomationTest, StringsArraysAndVariantsKeepTheirRules) {
    // The length is counted, not searched for: the zero in the middle is one of the three
    // characters (six bytes), and the terminator at index 3 lies beyond the count.
    BSTR s = SysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(SysStringByteLen(s), 6u);
    EXPECT_EQ(s[3], 0);

    // Lower bound 1 with three elements makes 1 to 3 the valid indexes, so 0 and 4 are the nearest
    // bad ones on either side.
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
    // SafeArrayAccessData locks the array, and a locked array refuses to be destroyed. The failed
    // destroy leaves it whole: index 3 is found at byte offset 3 - 1 = 2. The unlock below must
    // come before VariantClear may free it.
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
    // This destroys the array `a` itself, as the variant owns it. Reading index 3 from the copy
    // afterwards shows that the copy has its own data and kept the lower bound of 1.
    EXPECT_EQ(VariantClear(&v), S_OK);
    BYTE got = 0;
    EXPECT_EQ(SafeArrayGetElement(copy.parray, &i, &got), S_OK);
    EXPECT_EQ(got, 7);
    VariantClear(&copy);

    VARIANT inner, ref;
    VariantInit(&inner);
    inner.vt = VT_BSTR;
    // From here the variant owns the string, and the final VariantClear(&inner) frees it; a
    // separate SysFreeString would free it twice.
    inner.bstrVal = s;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &inner;
    EXPECT_EQ(VariantDereference(&ref), &inner);
    VariantClear(&ref);  // by reference: owns nothing
    EXPECT_EQ(inner.vt, VT_BSTR);
    VariantClear(&inner);
}

// Keeps COM initialised for the length of a test. It starts after the platform is set up and ends
// before the platform is torn down, so derived fixtures must release their interfaces before
// calling this TearDown.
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
    // The class is registered as Shell.Explorer.2; the lower-case spelling checks that the lookup
    // ignores case.
    EXPECT_EQ(CLSIDFromProgID(u"shell.explorer.2", &id), S_OK);
    EXPECT_TRUE(IsEqualCLSID(id, CLSID_WebBrowser));
    EXPECT_EQ(CLSIDFromProgID(u"No.Such.Class", &id), CO_E_CLASSSTRING);
    IWebBrowser2* b = nullptr;
    // Undoes the fixture's CoInitialize to see creation refused. The matching call below restores
    // the count, which both the second creation and the CoUninitialize in TearDown rely on.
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
    // With a single part after the module, that part is the name and the type falls back to 23,
    // RT_HTML. A name made of digits is read as a number.
    auto a = win32::detail::ParseResUrl(u"res://C:\\Lib\\qvlib.dll/3372");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->module, u"C:\\Lib\\qvlib.dll");
    EXPECT_TRUE(a->typeIsNumber);
    EXPECT_EQ(a->typeNumber, 23);
    EXPECT_TRUE(a->nameIsNumber);
    EXPECT_EQ(a->nameNumber, 3372);
    // With two parts the first is the type, and a leading # marks it as a number.
    a = win32::detail::ParseResUrl(u"res://m.dll/#2/page.htm");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->typeNumber, 2);
    EXPECT_FALSE(a->nameIsNumber);
    EXPECT_EQ(a->name, u"page.htm");
    // Refused in turn: nothing at all, a module without a name, an empty name, an empty module,
    // and more parts than type and name.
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
    // The brackets separate the colons of the IPv6 address from the one before the port and are
    // dropped from the host. The query stays in the request target, while the fragment does not go
    // to the server. An address with a user name is refused as a whole.
    auto h = win32::detail::ParseHttpUrl(u"http://[::1]:8080/a?b#c");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->host, "::1");
    EXPECT_EQ(h->port, 8080);
    EXPECT_EQ(h->target, "/a?b");
    EXPECT_FALSE(win32::detail::ParseHttpUrl(u"http://user@127.0.0.1/"));
}

TEST(BrowserUrlTest, LinksResolveAgainstTheirPage) {
    using win32::detail::ResolveUrl;
    // A relative name replaces what follows the last separator of the page's address, including
    // its query, and a leading slash keeps just the scheme, host and port. Drive paths work the
    // same way with backslashes. A link with a scheme of its own, such as app:open, is taken as it
    // stands, and a fragment is added to the page's address.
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
    // Held without a reference, so it may be compared with a known object but not called through.
    IDispatch* from;
    std::u16string url;
    std::u16string target;
    std::string post;
    std::u16string headers;
    // Filled for progress events; the other kinds leave it at 0 and set the sender and address
    // instead.
    LONG progress = 0;
};

// Records DWebBrowserEvents2 and may cancel navigations to one address.
class EventSink final : public IDispatch {
public:
    std::vector<Event> events;
    // A BeforeNavigate2 whose address equals this exactly is answered with cancel. Set it before
    // navigating.
    std::u16string cancelUrl;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the sink is a member of the fixture, not a heap object: Release
    // must not delete it. TearDown ends the connection before the fixture goes away.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        Event e{id, nullptr, {}, {}, {}, {}};
        // Dispatch arguments arrive last first, so argument n sits at cArgs - 1 - n. For
        // BeforeNavigate2 with its seven arguments, arg(0) is rgvarg[6] and arg(3) is rgvarg[3].
        // Values may be passed by reference to another variant, which the dereference follows.
        auto arg = [&](UINT n) { return VariantDereference(&p->rgvarg[p->cArgs - 1 - n]); };
        if (id == DISPID_PROGRESSCHANGE) {
            e.progress = arg(0)->lVal;
        } else {
            // Whatever is not a progress event is read as starting with the sending object and its
            // address. An event with other leading arguments would need a branch of its own before
            // it gets here.
            e.from = arg(0)->pdispVal;
            e.url = Text(arg(1)->bstrVal);
        }
        if (id == DISPID_BEFORENAVIGATE2) {
            e.target = Text(arg(3)->bstrVal);
            // The post data is a byte array just when something is posted; otherwise the variant
            // has another type and the record's post stays empty. The element count gives the
            // length, so zero bytes are kept.
            if (arg(4)->vt == (VT_ARRAY | VT_UI1))
                e.post.assign(static_cast<char*>(arg(4)->parray->pvData), arg(4)->parray->rgsabound[0].cElements);
            e.headers = Text(arg(5)->bstrVal);
            // Cancel is the last parameter and so comes first in the array, as a pointer to the
            // caller's VARIANT_BOOL. Writing through it is what stops the navigation.
            if (e.url == cancelUrl) *p->rgvarg[0].pboolVal = VARIANT_TRUE;
        }
        // Stored after the cancel check but regardless of it, so a cancelled navigation is still
        // on record.
        events.push_back(e);
        return S_OK;
    }
};

// Hosts one control for a test. SetUp creates the parent window, creates and activates the control
// in it, and connects the sink; TearDown takes this apart in reverse. `browser` and `point` each
// hold a reference that TearDown releases, and `cookie` names the sink's connection for Unadvise.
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
        // In-place activation puts the control's window into the parent. The rectangle covers the
        // whole 320 x 240 client area, and the pixel and frame checks in the tests count on that
        // size.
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
        // A failed ASSERT in SetUp returns early but TearDown still runs, so both pointers may be
        // null. The sink is disconnected before the control is closed, so closing cannot add
        // events to it.
        if (point) {
            point->Unadvise(cookie);
            point->Release();
        }
        if (browser) {
            IOleObject* ole = nullptr;
            browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole));
            // Closing deactivates the control while it is still referenced; the reference is
            // dropped after that, and COM is shut down last by the base class.
            ole->Close(OLECLOSE_NOSAVE);
            ole->Release();
            browser->Release();
        }
        BrowserTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // navigation reads it. It is opened in text mode; use WriteBinary for images.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
    // Starts a navigation as the host would and returns once loading has ended, so callers can
    // check results at once. Navigate2 has to return S_OK even for a page that is cancelled or
    // cannot be found: such failures show in the events, the location or the title.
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
        // Without a target the variant stays VT_EMPTY, which means the top window rather than a
        // frame with an empty name.
        if (!target.empty()) {
            t.vt = VT_BSTR;
            t.bstrVal = SysAllocStringLen(target.data(), static_cast<UINT>(target.size()));
        }
        // The variant takes over the array, and VariantClear(&p) below destroys it. Callers must
        // neither free nor reuse what they pass as `post`.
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
        // The load goes on while messages are pumped. Without this wait a test would look at
        // events and pages that are not there yet.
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
    // The positions matter below: 0 to 3 are the top page up to its NavigateComplete2, 4 to 7 the
    // same for the frame, 8 and 9 the two DocumentCompletes, and 10 the closing progress event.
    // The frame starts after the top page is in place, but its document completes first.
    EXPECT_EQ(Ids(), (std::vector<DISPID>{DISPID_BEFORENAVIGATE2, DISPID_PROGRESSCHANGE, DISPID_PROGRESSCHANGE,
                                          DISPID_NAVIGATECOMPLETE2, DISPID_BEFORENAVIGATE2, DISPID_PROGRESSCHANGE,
                                          DISPID_PROGRESSCHANGE, DISPID_NAVIGATECOMPLETE2, DISPID_DOCUMENTCOMPLETE,
                                          DISPID_DOCUMENTCOMPLETE, DISPID_PROGRESSCHANGE}));
    // The returned interface carries a reference, so each successful lookup needs a Release.
    IWebBrowser2* frame = qvtest::BrowserFrame(browser, u"side");
    ASSERT_NE(frame, nullptr);
    const auto& e = sink.events;
    EXPECT_EQ(e[0].from, static_cast<IDispatch*>(browser));
    EXPECT_EQ(e[0].url, u"C:\\top.htm");
    EXPECT_EQ(e[4].from, static_cast<IDispatch*>(frame));
    EXPECT_EQ(e[4].url, u"C:\\side.htm");
    EXPECT_EQ(e[8].from, static_cast<IDispatch*>(frame));
    EXPECT_EQ(e[9].from, static_cast<IDispatch*>(browser));
    // A progress of -1 marks the end of the whole load, frames included; other tests check just
    // this last event.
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

// The sink cancels from within BeforeNavigate2, so that event is the sole one: no progress, no
// completion, and the location stays as it was before the call.
TEST_F(BrowserControlTest, ACancelledNavigationLoadsNothing) {
    Write("a.htm", "<p>a</p>");
    sink.cancelUrl = u"C:\\a.htm";
    Navigate(u"C:\\a.htm");
    EXPECT_EQ(Ids(), std::vector<DISPID>{DISPID_BEFORENAVIGATE2});
    EXPECT_EQ(Location(), u"");
}

TEST_F(BrowserControlTest, AMissingFileShowsTheErrorPage) {
    Navigate(u"file:///C:/none.htm");
    // The error page keeps the address that was asked for, so the location alone does not tell
    // that loading failed. The title does, which is why the other tests for refused pages read
    // LocationName.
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
    // Control and zero bytes show that the body is sent by length and not as text. The literal is
    // split because "\x1eb" would be read as one longer hex escape.
    std::memcpy(post->pvData, "a\x1e" "b\0", 4);
    // `post` belongs to Navigate from here on. The headers are passed on as given, so the quotes
    // in the charset must reach the server unchanged.
    Navigate(server.Url("/report.aspx"), u"", post, u"Content-Type: text/xml; charset=\"utf-8\"\r\n");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/report.aspx");
    EXPECT_EQ(requests[0].contentType, "text/xml; charset=\"utf-8\"");
    EXPECT_EQ(requests[0].body, std::string("a\x1e" "b\0", 4));
    // The event shows the same four bytes as the server received, the last zero included.
    EXPECT_EQ(sink.events[0].post, std::string("a\x1e" "b\0", 4));

    // Another host, https, and res: from an http page all fail without a connection.
    std::string port = std::to_string(server.Port());
    // The first address uses the running server's port, so host and scheme are what is refused.
    // The request count after the loop is the proof: it is still 1, from the POST.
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
    // Twice the limit set below. The error page's title shows that the document was dropped as a
    // whole and not cut at 1000 bytes.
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
    // Paints what is still pending, so that the capture below shows the page.
    UpdateWindow(w);
    auto image = qvtest::CaptureWindow(w, true);
    // An ASSERT because the pixel at x = 70 is read next. The red block is 60 pixels wide, so x =
    // 10 is inside it and x = 70 is on the white page beside it.
    ASSERT_GT(image.width, 70);
    EXPECT_EQ(image.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.At(70, 10), RGB(255, 255, 255));
    // Drops the first page's events, so that events[0] is the BeforeNavigate2 caused by the click.
    sink.events.clear();
    // The block ends at y = 20 and the link's 30-pixel text follows, so y = 35 is inside the link.
    // A click takes both the press and the release at the same place.
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 35));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 35));
    EXPECT_TRUE(qvtest::PumpUntilLoaded());
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events[0].url, u"C:\\q.htm");
    EXPECT_EQ(Location(), u"C:\\q.htm");
}

// No client site is set in the fixture, so nobody answers the error: the call returns false and
// the browser shows its own message. The test with AnsweringSite below covers the other case.
TEST_F(BrowserControlTest, AnUnansweredScriptErrorShowsTheBrowsersMessage) {
    Write("a.htm", "<p>a</p>");
    Navigate(u"C:\\a.htm");
    EXPECT_FALSE(qvtest::RaiseScriptError(browser));
    EXPECT_EQ(qvtest::BrowserMessages(), std::vector<std::u16string>{u"An error has occurred on this page"});
}

}  // namespace

namespace {

// Frame a names its own parent page, while c sits in b.htm and names the page two levels up. Both
// must stay blank, so comparing with the direct parent is not enough: the whole chain of
// containing pages counts.
TEST_F(BrowserControlTest, AFrameOfItsOwnPageStaysBlankInsteadOfNestingForever) {
    Write("self.htm", "<frameset rows=\"50%,50%\"><frame name=\"a\" src=\"self.htm\"><frame name=\"b\" src=\"b.htm\"></frameset>");
    Write("b.htm", "<iframe name=\"c\" src=\"self.htm\"></iframe>");
    Navigate(u"C:\\self.htm");
    // The blank frames must not hold up the load; it still ends with the closing progress event.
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
    // A charset from the content type: the Latin-1 byte E9 is U+00E9, in UTF-8 the two bytes C3
    // A9.
    EXPECT_EQ(DecodeDocument("<p>\xE9</p>", "text/html; charset=ISO-8859-1"), "<p>\xC3\xA9</p>");
    // With no charset in the content type the page's meta tag decides; the tag itself stays in the
    // text. Byte 80 is the euro sign in Windows-1252.
    EXPECT_EQ(DecodeDocument("<meta charset=\"windows-1252\"><p>\x80", ""), "<meta charset=\"windows-1252\"><p>\xE2\x82\xAC");
    // The byte order mark FF FE selects UTF-16 little-endian and is not part of the result. The
    // explicit length of 6 is needed because the literal contains zero bytes.
    EXPECT_EQ(DecodeDocument(std::string("\xFF\xFEh\0i\0", 6), ""), "hi");
    // A UTF-8 mark is dropped too, and the stray byte FF becomes U+FFFD (EF BF BD), so the result
    // is well-formed whatever the input was.
    EXPECT_EQ(DecodeDocument("\xEF\xBB\xBF" "a\xFF", ""), "a\xEF\xBF\xBD");
}

}  // namespace

namespace {

// A client site answering script errors and context menus, counting what it was asked.
class AnsweringSite final : public IOleClientSite, public IOleCommandTarget, public IDocHostUIHandler {
public:
    // Read by the tests to see who was asked, and how often.
    int execs = 0, menus = 0, translated = 0;
    // The three bases are separate subobjects, so each pointer must be cast to the interface asked
    // for. IUnknown has to come from the same base every time, here IOleClientSite, as COM
    // compares objects by that pointer.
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
    // Fixed counts because the sites live on the test's stack. A test must detach the site from
    // the control before it goes out of scope.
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
        // Counted before the command is checked, so refused commands count as well.
        ++execs;
        if (group == nullptr || !IsEqualGUID(*group, CGID_DocHostCommandHandler) || id != OLECMDID_SHOWSCRIPTERROR)
            return OLECMDERR_E_NOTSUPPORTED;
        // S_OK tells the browser that the error has been handled, so it shows no message; the TRUE
        // result says that scripts may go on running.
        out->vt = VT_BOOL;
        out->boolVal = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override {
        ++menus;
        // S_OK claims the menu as shown by the host, which keeps the browser from opening its own.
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
        // S_FALSE leaves the address as it is; the counter alone shows that the site was asked.
        return S_FALSE;
    }
    HRESULT FilterDataObject(IDataObject*, IDataObject**) override { return S_FALSE; }
};

TEST_F(BrowserControlTest, TheSiteAnswersScriptErrorsAndMenusAndTheDocumentsHandlerComesFirst) {
    AnsweringSite site, documentHandler;
    IOleObject* ole = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    // Set before navigating, so that the site is asked to translate this first address and
    // `translated` is 1 afterwards.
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
    // Applies to the current document. The next right click must raise this handler's count to 1
    // while the site's stays at 1.
    EXPECT_EQ(custom->SetUIHandler(&documentHandler), S_OK);
    SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(documentHandler.menus, 1);
    EXPECT_EQ(site.menus, 1);
    custom->Release();
    doc->Release();
    // Without any site the browser shows its own menu.
    ole->SetClientSite(nullptr);
    ole->Release();
    // Loads a fresh document, on which no handler has been set. With the site gone as well, nobody
    // claims the menu, and the browser's own count goes from 0 to 1.
    Navigate(u"C:\\a.htm");
    SendMessageW(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), MAKELPARAM(5, 5));
    EXPECT_EQ(qvtest::BrowserOwnContextMenus(), 1);
}

}  // namespace

namespace {

// What matters is who asks, not which page is on show. A frame or a link in an http page may not
// reach a file, while the same file loads when the host calls Navigate2.
TEST_F(BrowserControlTest, AnHttpPageCannotOpenFilesButTheHostMay) {
    Write("local.htm", "<p>local</p>");
    // The same page is returned for any path. It tries the local file in two ways: as a clickable
    // link and as the source of a frame.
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
    // The margin is 0 and the link's text is 30 pixels high, so (10, 15) is inside it.
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 15));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 15));
    EXPECT_TRUE(qvtest::PumpUntilLoaded());
    // The title is now that of the control itself: the refused link replaced the http page with
    // the error page.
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

namespace {

// ---- charsets --------------------------------------------------------------------------------------
TEST(BrowserCharsetTest, DeclaredSingleByteCharsetsAreReadAndUnknownOnesFallBackToUtf8) {
    using win32::detail::DecodeDocument;
    // Between them the rows cover charset names with and without quotes, the cp alias, and
    // declarations in either case, from the content type or from a meta tag. An unknown name falls
    // back to UTF-8: C3 A9 passes through and the stray FF becomes U+FFFD.
    struct Case {
        const char* type;
        std::string body;
        std::string text;  // what follows the declaration, as UTF-8
    } cases[] = {
        {"text/html; charset=windows-1251", "\xC6", "\xD0\x96"},
        {"text/html; charset=\"KOI8-R\"", "\xE1", "\xD0\x90"},
        {"text/html;charset=cp1253", "\xC1", "\xCE\x91"},
        {"text/html; charset=ISO-8859-2", "\xA1", "\xC4\x84"},
        {"text/html; charset=iso-8859-9", "\xD0", "\xC4\x9E"},  // read as Windows-1254
        {"", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\x8A", "\xC5\xA0"},
        {"", "<META CHARSET='windows-874'>\xA1", "\xE0\xB8\x81"},
        {"text/html; charset=x-unknown", "\xC3\xA9\xFF", "\xC3\xA9\xEF\xBF\xBD"},
        {"text/html; charset=utf-16be", std::string("\0h\0i", 4), "hi"},
    };
    for (const auto& c : cases) {
        std::string out = DecodeDocument(c.body, c.type);
        // A body that starts with a tag keeps that tag in the output. The tag is plain ASCII, so
        // it has the same length before and after decoding and can be cut off: for the windows-874
        // row the > is at index 27, so 28 bytes are skipped and the decoded character remains.
        // Other bodies are compared whole.
        size_t close = c.body.find('>');
        std::string prefix = close == std::string::npos || c.body[0] != '<' ? "" : out.substr(0, close + 1);
        EXPECT_EQ(out.substr(prefix.size()), c.text) << c.type << c.body;
    }
    // The transport's charset wins over the page's own.
    EXPECT_EQ(DecodeDocument("<meta charset=\"koi8-r\">\xC6", "text/html; charset=windows-1251"),
              "<meta charset=\"koi8-r\">\xD0\x96");
    // Style sheets name their charset in a leading @charset rule, which stays in the text just as
    // the meta tag does.
    EXPECT_EQ(win32::detail::DecodeStyleSheet("@charset \"windows-1251\"; p{}/*\xC6*/", ""),
              "@charset \"windows-1251\"; p{}/*\xD0\x96*/");
}

// ---- images and frameset tracks ------------------------------------------------------------------
// A 2x2 PNG: red, green / blue at half alpha, transparent.
const std::string kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x72\xB6\x0D\x24\x00\x00\x00\x14\x49\x44\x41\x54\x78\xDA\x63\xF8\xCF\xC0\xF0\x1F\x0C\x81\x74\x03\x90"
    "\x60\x00\x00\x3D\x57\x05\x7C\x61\x7F\x44\xF9\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    77);
// A 9000x1 grey PNG: wider than any page image may be.
const std::string kWidePng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x23\x28\x00\x00\x00\x01\x08\x00\x00"
    "\x00\x00\x96\x48\x5A\x99\x00\x00\x00\x1F\x49\x44\x41\x54\x78\xDA\xED\xC1\x01\x01\x00\x00\x00\x82\x20\xFF\xAF"
    "\x6E\x48\x40\x01\x00\x00\x00\x00\x00\x00\x00\xC0\x81\x01\x23\x29\x00\x01\xA7\x64\x2F\x66\x00\x00\x00\x00\x49"
    "\x45\x4E\x44\xAE\x42\x60\x82",
    88);

// A 24-bit bitmap file, bottom-up, each pixel from `color(x, y)` (y from the top).
template <typename F>
std::string Bmp(int w, int h, F color) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes (9
    // + 3) / 4 * 4 = 12.
    int stride = (w * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. Filling with zeros also sets the
    // fields not written below, among them the compression, where 0 means uncompressed.
    std::string b(54 + static_cast<size_t>(stride) * static_cast<size_t>(h), '\0');
    // Writes the lowest byte first, as the format demands, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height says that the rows are stored from the bottom up, which the pixel loop has
    // to match.
    put32(22, static_cast<uint32_t>(h));
    // The plane count and the bits per pixel are 16-bit fields; their high bytes stay zero from
    // the fill.
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = color(x, y);
            // Turns the row round: with h = 2 and 12-byte rows, the top row y = 0 starts at 54 +
            // 12 = 66 and the bottom row at 54.
            size_t at = 54 + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 3;
            // The file stores a pixel as blue, green, red.
            b[at] = static_cast<char>(GetBValue(c));
            b[at + 1] = static_cast<char>(GetGValue(c));
            b[at + 2] = static_cast<char>(GetRValue(c));
        }
    return b;
}

std::string SolidBmp(int w, int h, COLORREF c) {
    return Bmp(w, h, [c](int, int) { return c; });
}

TEST(BrowserPageTest, ImagesDecodeWithinTheirBoundsOnly) {
    using win32::detail::DecodePageImage;
    // The type given is wrong on purpose: a PNG is known by its content. Pixels come out as
    // 0xAARRGGBB with the colour multiplied by alpha, so pure blue at alpha 0x80 becomes
    // 0x80000080.
    auto png = DecodePageImage(kPng, "text/html");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 2);
    EXPECT_EQ(png->At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(png->At(1, 0), 0xFF00FF00u);
    EXPECT_EQ(png->At(0, 1), 0x80000080u);  // premultiplied
    EXPECT_EQ(png->At(1, 1), 0u);

    // Each pixel has its own colour, so a swapped row, column or channel shows. Pixel (2, 1) is
    // RGB(200, 100, 7), which is C8 64 07 in hex.
    std::string bmp = Bmp(3, 2, [](int x, int y) { return RGB(x * 100, y * 100, 7); });
    auto b = DecodePageImage(bmp, "");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->At(0, 0), 0xFF000007u);  // the top row is the file's last
    EXPECT_EQ(b->At(2, 1), 0xFFC86407u);
    // A packed DIB (a bitmap resource) is known only by its type.
    EXPECT_TRUE(DecodePageImage(bmp.substr(14), "image/x-dib"));
    EXPECT_FALSE(DecodePageImage(bmp.substr(14), "text/html"));

    // Two images too wide, two files cut short (the bitmap has 78 bytes, of which 60 are kept),
    // and a GIF that ends soon after its signature. They must give no image at all rather than a
    // partial one.
    for (const std::string& bad : {kWidePng, SolidBmp(9000, 1, RGB(1, 2, 3)), kPng.substr(0, 50), bmp.substr(0, 60),
                                   std::string("GIF89a\x01\x00\x01\x00", 10)})
        EXPECT_FALSE(DecodePageImage(bad, "")) << bad.size();
}

TEST(BrowserPageTest, FramesetTracksShareTheirSize) {
    // Pixels and percentages are taken first and the stars share the rest by weight. In the fourth
    // row 100 and 20% of 500 leave 300, which 2* and * split into 200 and 100. Without a star, the
    // sizes are scaled to the total, and the last track takes the rounding: 133 + 133 + 134 = 400.
    // The last row shows that a fixed size is held to the total, which leaves nothing for the
    // star.
    struct Case {
        const char* list;
        int total;
        std::vector<int> sizes;
    } cases[] = {
        {"100,*", 400, {100, 300}},
        {"25%, 75%", 400, {100, 300}},
        {"1*,3*", 400, {100, 300}},
        {"100,20%,2*,*", 500, {100, 100, 200, 100}},
        {"300,300", 400, {200, 200}},             // pixels beyond the total shrink
        {"50%,50%,50%", 400, {133, 133, 134}},    // and so do percentages
        {"100,100", 400, {200, 200}},             // nothing takes the rest: all grow
        {"0*,*", 300, {0, 300}},
        {"", 300, {300}},
        {"80,*", 50, {50, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::detail::FrameTrackSizes(c.list, c.total), c.sizes) << c.list;
    // A thousand commas would make 1001 tracks; the list is capped at 64.
    EXPECT_EQ(win32::detail::FrameTrackSizes(std::string(1000, ','), 100).size(), 64u);
}

// ---- pages with their resources --------------------------------------------------------------------
class BrowserPageControlTest : public BrowserControlTest {
protected:
    // Binary mode and an explicit length keep zero and line feed bytes in the image data as they
    // are.
    void WriteBinary(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The page as the browser window draws it, on a context whose calls are recorded.
    qvtest::Canvas Print(HWND w) {
        // The starting colour differs from the white of a page, so a pixel that was not painted
        // cannot pass for background. The caller must add the returned canvas to `canvases`, or
        // nothing frees it.
        qvtest::Canvas c = qvtest::CreateCanvas(320, 240, RGB(1, 1, 1));
        qvtest::StartRecording(c.dc);
        // PRF_CLIENT asks for this window's own client area and not for its children, so a frame's
        // content is missing from the canvas while the border drawn by the page is there.
        SendMessageW(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c.dc), PRF_CLIENT);
        qvtest::StopRecording(c.dc);
        return c;
    }
    // Looks for one recorded call that drew exactly this text in this colour; text split over
    // several calls is not found.
    static bool HasText(HDC dc, const std::u16string& text, COLORREF color) {
        for (const auto& r : qvtest::FindRecords(dc, "ExtTextOutW"))
            if (r.text == text && r.textColor == color) return true;
        return false;
    }
    void TearDown() override {
        for (auto& c : canvases) {
            // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
            DeleteDC(c.dc);
            DeleteObject(c.bitmap);
        }
        BrowserControlTest::TearDown();
    }
    std::vector<qvtest::Canvas> canvases;
};

TEST_F(BrowserPageControlTest, ThePageDrawsItsTextImagesStyleSheetsAndFrameBorder) {
    WriteBinary("red.bmp", SolidBmp(20, 10, RGB(255, 0, 0)));
    WriteBinary("tile.bmp", Bmp(4, 8, [](int x, int) { return x < 2 ? RGB(0, 0, 128) : RGB(255, 255, 0); }));
    WriteBinary("a.png", kPng);
    Write("style.css", "@import \"more.css\";\n.band { background: url(tile.bmp) repeat-x; height: 8px }\n"
                       "img { display: block }\np { color: #0000ff; margin: 0; font-size: 20px }\n");
    Write("more.css", ".more { background: #00ff00; width: 10px; height: 10px }");
    // Linked after style.css, so its width of 30 replaces the imported 10 while the imported
    // background stays. The pixel at x = 25 below is green just when both sheets were applied in
    // that order.
    Write("extra.css", ".more { width: 30px }");
    Write("inner.htm", "<body style=\"background:#ff0000\">inner</body>");
    Write("page.htm",
          "<html><head><link rel=\"stylesheet\" href=\"style.css\"><link rel=\"StyleSheet\" href=\"extra.css\"></head>"
          "<body style=\"margin:0\"><div class=\"band\"></div><img src=\"red.bmp\" width=\"20\" height=\"10\">"
          "<img src=\"a.png\" width=\"4\" height=\"4\"><img src=\"none.png\" alt=\"gone\" width=\"60\" height=\"30\">"
          "<div class=\"more\"></div><p>Hello</p>"
          "<iframe name=\"f\" src=\"inner.htm\" width=\"100\" height=\"40\" "
          "style=\"position:absolute; left:200px; top:10px\"></iframe></body></html>");
    // With no margin the blocks stack from the top: the band at y 0 to 8, the bitmap to 18, the
    // PNG to 22, the missing image to 52, the green block to 62, and then the paragraph. The pixel
    // checks below rely on these positions, so a changed height moves all that follow.
    Navigate(u"C:\\page.htm");
    EXPECT_EQ(sink.events.back().progress, -1);
    HWND w = qvtest::BrowserWindow(browser);
    qvtest::Canvas c = Print(w);
    canvases.push_back(c);
    // The tiled background (repeating across), the bitmap, the PNG scaled and blended.
    for (int x : {0, 4, 8}) EXPECT_EQ(c.Pixel(x, 2), RGB(0, 0, 128)) << x;
    // The tile is 4 pixels wide, two blue columns and two yellow ones, so the colours come back at
    // every fourth x.
    for (int x : {2, 6}) EXPECT_EQ(c.Pixel(x, 2), RGB(255, 255, 0)) << x;
    EXPECT_EQ(c.Pixel(5, 12), RGB(255, 0, 0));
    EXPECT_EQ(c.Pixel(25, 12), RGB(255, 255, 255));
    EXPECT_EQ(c.Pixel(1, 19), RGB(255, 0, 0));
    EXPECT_EQ(c.Pixel(3, 19), RGB(0, 255, 0));
    // Blue at half alpha over white: red is 255 * (255 - 128) / 255 = 127, with one step allowed
    // for rounding, and blue adds up to 128 + 127 = 255.
    COLORREF half = c.Pixel(1, 21);
    EXPECT_NEAR(GetRValue(half), 127, 1);
    EXPECT_EQ(GetBValue(half), 255);
    EXPECT_EQ(c.Pixel(3, 21), RGB(255, 255, 255));
    // The missing image: a sunken box of its attributes' size with its text.
    EXPECT_EQ(c.Pixel(10, 22), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(c.Pixel(10, 23), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(c.Pixel(59, 40), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(c.Pixel(58, 40), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(c.Pixel(61, 40), RGB(255, 255, 255));
    EXPECT_TRUE(HasText(c.dc, u"gone", RGB(0, 0, 0)));
    // The imported sheet's colour at the linked one's width.
    EXPECT_EQ(c.Pixel(25, 57), RGB(0, 255, 0));
    // The paragraph's text in the sheet's colour, drawn where its line is.
    EXPECT_TRUE(HasText(c.dc, u"Hello", RGB(0, 0, 255)));
    // Glyph shapes depend on the font, so the test counts pixels of the text colour in the
    // paragraph's area instead of naming single ones.
    int blue = 0;
    for (int y = 62; y < 90; ++y)
        for (int x = 0; x < 60; ++x) blue += c.Pixel(x, y) == RGB(0, 0, 255);
    EXPECT_GT(blue, 20);
    // The frame's inset border by the page; its inside is the frame's own window.
    EXPECT_EQ(c.Pixel(200, 30), RGB(128, 128, 128));
    // The frame's box starts at (200, 10) and has a two-pixel border, so y = 11 is its second row
    // and x = 200 + 2 + 100 + 1 = 303 its last column. The inset look makes the top and left grey
    // and the right white.
    EXPECT_EQ(c.Pixel(250, 11), RGB(128, 128, 128));
    EXPECT_EQ(c.Pixel(303, 30), RGB(255, 255, 255));
    EXPECT_EQ(c.Pixel(250, 30), RGB(255, 255, 255));
    IWebBrowser2* frame = qvtest::BrowserFrame(browser, u"f");
    ASSERT_NE(frame, nullptr);
    HWND fw = qvtest::BrowserWindow(frame);
    frame->Release();
    ASSERT_NE(fw, nullptr);
    EXPECT_EQ(GetParent(fw), w);
    RECT r;
    GetWindowRect(fw, &r);
    // Treats the rectangle as two points and moves them from screen to client coordinates. The
    // frame's window must lie inside the border: 200 + 2 = 202 and 10 + 2 = 12.
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 202);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 40);
    qvtest::PumpUntilIdle();
    // The capture from the screen includes child windows, so the frame's red page shows where the
    // canvas above was white.
    EXPECT_EQ(qvtest::CaptureWindow(w, true).At(250, 30), RGB(255, 0, 0));
}

TEST_F(BrowserPageControlTest, AnHttpPagesResourcesComeFromTheLoopbackNotFilesAndWithinTheBound) {
    Write("local.css", "body { background: #00ff00 }");
    WriteBinary("red.bmp", SolidBmp(20, 10, RGB(255, 0, 0)));
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    const std::string red = SolidBmp(20, 10, RGB(255, 0, 0));
    qvtest::LoopbackServer server([&red](const qvtest::HttpRequestRecord& r) {
        if (r.path == "/s.css") return std::string("body { margin: 0 } img { display: block }");
        if (r.path == "/red.bmp") return red;
        return std::string("<link rel=\"stylesheet\" href=\"/s.css\"><link rel=\"stylesheet\" href=\"file:///C:/local.css\">"
                           "<img src=\"red.bmp\" width=\"20\" height=\"10\"><img src=\"C:\\red.bmp\" width=\"20\" height=\"10\">");
    });
    Navigate(server.Url("/page.htm"));
    EXPECT_EQ(sink.events.back().progress, -1);
    HWND w = qvtest::BrowserWindow(browser);
    qvtest::Canvas c = Print(w);
    canvases.push_back(c);
    // The red bitmap touches the top because the server's sheet removes the margin. The refused
    // second image follows it as an empty box, whose upper edge is at y = 10.
    EXPECT_EQ(c.Pixel(5, 5), RGB(255, 0, 0));                     // from the server, its sheet applied
    EXPECT_EQ(c.Pixel(5, 10), GetSysColor(COLOR_3DSHADOW));      // the file's image refused
    EXPECT_EQ(c.Pixel(5, 15), RGB(255, 255, 255));
    EXPECT_EQ(c.Pixel(200, 200), RGB(255, 255, 255));            // and the file's sheet
    std::vector<std::string> paths;
    for (const auto& r : server.Requests()) paths.push_back(r.path);
    // The exact list shows that each resource was fetched once, in page order, and that neither
    // file address was turned into a request to the server.
    EXPECT_EQ(paths, (std::vector<std::string>{"/page.htm", "/s.css", "/red.bmp"}));

    // An image beyond the size bound fails as a whole.
    qvtest::SetBrowserDocumentLimit(500);
    Navigate(server.Url("/page.htm"));
    c = Print(w);
    canvases.push_back(c);
    EXPECT_EQ(c.Pixel(5, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_NE(c.Pixel(5, 5), RGB(255, 0, 0));
    server.Stop();
}

TEST_F(BrowserPageControlTest, FramesetRowsAndColsPlaceFrameWindowsThatScrollOnTheirOwn) {
    Write("set.htm", "<frameset cols=\"100,*\"><frame name=\"l\" src=\"l.htm\">"
                     "<frameset rows=\"50%,50%\"><frame name=\"t\" src=\"l.htm\" scrolling=\"no\">"
                     "<frame name=\"b\" src=\"long.htm\" frameborder=\"0\"></frameset></frameset>");
    Write("l.htm", "<p>left</p>");
    std::string rows;
    // Sixty paragraphs are far more than half the window's height can show, so this frame needs a
    // scroll bar.
    for (int i = 0; i < 60; ++i) rows += "<p>row " + std::to_string(i) + "</p>";
    Write("long.htm", rows);
    Navigate(u"C:\\set.htm");
    EXPECT_EQ(sink.events.back().progress, -1);
    HWND top = qvtest::BrowserWindow(browser);
    EXPECT_EQ(GetWindowLongW(top, GWL_STYLE) & WS_VSCROLL, 0);  // a frameset has nothing to scroll
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 320);
    // The columns are 100 and 320 - 100 = 220 pixels wide. A frame with a border loses two pixels
    // on each side, so the left one spans 2 to 98; the one with frameborder 0 fills its track from
    // x = 100 to the edge. The bar is expected just for the long page.
    struct Expect {
        const char16_t* name;
        RECT rect;  // in the top window's client area
        bool bar;
    } frames[] = {
        {u"l", {2, 2, 98, client.bottom - 2}, false},
        {u"t", {102, 2, client.right - 2, client.bottom / 2 - 2}, false},
        {u"b", {100, client.bottom / 2, client.right, client.bottom}, true},
    };
    HWND b = nullptr;
    for (const auto& f : frames) {
        IWebBrowser2* frame = qvtest::BrowserFrame(browser, f.name);
        ASSERT_NE(frame, nullptr);
        HWND fw = qvtest::BrowserWindow(frame);
        frame->Release();
        ASSERT_NE(fw, nullptr);
        RECT r;
        GetWindowRect(fw, &r);
        // Frames of the inner frameset are checked in the top window's coordinates as well, so
        // their offsets include the outer column.
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, f.rect.left) << std::string(f.name, f.name + 1);
        EXPECT_EQ(r.top, f.rect.top) << std::string(f.name, f.name + 1);
        EXPECT_EQ(r.right, f.rect.right) << std::string(f.name, f.name + 1);
        EXPECT_EQ(r.bottom, f.rect.bottom) << std::string(f.name, f.name + 1);
        EXPECT_EQ((GetWindowLongW(fw, GWL_STYLE) & WS_VSCROLL) != 0, f.bar) << std::string(f.name, f.name + 1);
        if (f.name[0] == u'b') b = fw;
    }
    // The long frame scrolls by itself (its text moves), the frameset's page and the others do not.
    qvtest::PumpUntilIdle();
    auto before = qvtest::CaptureWindow(b, true);
    auto left = qvtest::CaptureWindow(top, true);
    // -240 is two notches of the wheel towards the user, which scrolls down. It is sent to the
    // frame's own window, and the top window must keep its position of 0.
    SendMessageW(b, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(150, 200));
    EXPECT_GT(GetScrollPos(b, SB_VERT), 0);
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 0);
    // Lets the repaint after scrolling finish; otherwise the capture could still show the old
    // content.
    qvtest::PumpUntilIdle();
    auto after = qvtest::CaptureWindow(b, true);
    EXPECT_NE(before.pixels, after.pixels);
    auto leftAfter = qvtest::CaptureWindow(top, true);
    // Column 50 runs through the left frame. Comparing every seventh row is enough to notice if
    // its content had moved along.
    for (int y = 0; y < client.bottom; y += 7) EXPECT_EQ(left.At(50, y), leftAfter.At(50, y)) << y;
}

}  // namespace

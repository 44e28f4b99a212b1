/*
 * Hosts the Shell.Explorer.2 control in a CWnd through CreateControl and records as strings which
 * window's event sink map takes each event. A parent entry for the control's id wins; an event
 * without one goes to the control object's own map, matched by dispatch id. The fixture sets up
 * COM, a parent window and a small page, and its Navigate pumps messages until loading ends, so
 * the recorded lists can be read straight afterwards. The last test covers CHtmlView, where a
 * virtual OnBeforeNavigate2 hears of navigations instead of a sink map.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "mfc/html_view.h"
#include "mfc/ole_control.h"
#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "support/platform_test.h"

namespace {

// A parent whose map takes the completion of control 5 only; a control object whose own
// map hears the rest by dispatch id.
class ParentWnd : public CWnd {
public:
    std::vector<std::string> heard;
    // VTS_PVARIANT delivers the URL as a pointer to a VARIANT; its type is recorded, so a VT_BSTR
    // gives "parent 8".
    void Completed(IDispatch*, VARIANT* url) {
        heard.push_back("parent " + std::to_string(url->vt));
    }
    DECLARE_EVENTSINK_MAP()
};
BEGIN_EVENTSINK_MAP(ParentWnd, CWnd)
ON_EVENT(ParentWnd, 5, DISPID_DOCUMENTCOMPLETE, &ParentWnd::Completed, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

class ControlWnd : public CWnd {
public:
    std::vector<std::string> heard;
    // The parameters follow the map entry's VTS list in number and order. cancel points at the
    // caller's flag, so writing VARIANT_TRUE through it carries the refusal back to the browser.
    void Before(IDispatch* disp, VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL* cancel) {
        heard.push_back(std::string("before ") + (disp ? "disp " : "") + (url->vt == VT_BSTR ? "url" : "?"));
        if (cancelNext) *cancel = VARIANT_TRUE;
    }
    void Progress(long progress, long) { heard.push_back("progress " + std::to_string(progress)); }
    void Completed(IDispatch*, VARIANT*) { heard.push_back("self complete"); }
    bool cancelNext = false;
    DECLARE_EVENTSINK_MAP()
};
// The tests create the control with ids 5 and 6, yet these entries for 999 still fire: in the
// object's own map the dispatch id decides.
BEGIN_EVENTSINK_MAP(ControlWnd, CWnd)
ON_EVENT(ControlWnd, 999, DISPID_BEFORENAVIGATE2, &ControlWnd::Before,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
ON_EVENT(ControlWnd, 999, DISPID_PROGRESSCHANGE, &ControlWnd::Progress, VTS_I4 VTS_I4)
ON_EVENT(ControlWnd, 999, DISPID_DOCUMENTCOMPLETE, &ControlWnd::Completed, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

class ControlContainerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
        parent.CreateEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
        std::ofstream(qvtest::ScratchDirectory() + "/a.htm") << "<p>a</p>";
    }
    void TearDown() override {
        // The control goes before its parent and before COM is shut down. The check covers tests
        // that never created it or have already destroyed it.
        if (control.m_hWnd) control.DestroyWindow();
        parent.DestroyWindow();
        CoUninitialize();
        PlatformTest::TearDown();
    }
    void Navigate(const char16_t* url) {
        IWebBrowser2* b = nullptr;
        // A failed ASSERT here leaves this helper only; the calling test carries on. On success
        // the interface carries a reference, given back by Release below.
        ASSERT_EQ(control.GetControlUnknown()->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&b)), S_OK);
        VARIANT u, e;
        VariantInit(&u);
        VariantInit(&e);
        u.vt = VT_BSTR;
        u.bstrVal = SysAllocString(url);
        // The empty variants stand for the optional arguments. The BSTR in u still belongs to this
        // function, so VariantClear frees it after the call.
        b->Navigate2(&u, &e, &e, &e, &e);
        VariantClear(&u);
        b->Release();
        qvtest::PumpUntilLoaded();
    }
    ParentWnd parent;
    ControlWnd control;
};

TEST_F(ControlContainerTest, CreatesByProgIdAndRoutesEventsToParentThenSelf) {
    ASSERT_TRUE(control.CreateControl(u"Shell.Explorer.2", u"Web", WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 5));
    EXPECT_EQ(control.GetDlgCtrlID(), 5);
    EXPECT_EQ(::GetParent(control.m_hWnd), parent.m_hWnd);
    ASSERT_NE(control.GetControlUnknown(), nullptr);
    Navigate(u"C:\\a.htm");
    // The parent's entry for id 5 takes the completion; the control's own map hears the rest.
    EXPECT_EQ(parent.heard, std::vector<std::string>{"parent " + std::to_string(VT_BSTR)});
    EXPECT_EQ(control.heard,
              (std::vector<std::string>{"before disp url", "progress 0", "progress 5000", "progress -1"}));
}

TEST_F(ControlContainerTest, ACancelFromAHandlerStopsTheNavigation) {
    ASSERT_TRUE(control.CreateControl(u"Shell.Explorer.2", nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 6));
    control.cancelNext = true;
    Navigate(u"C:\\a.htm");
    // The parent has no entry for id 6, so a completion would show up here as "self complete". A
    // single entry proves that neither progress nor completion followed the cancel.
    EXPECT_EQ(control.heard, std::vector<std::string>{"before disp url"});
}

TEST_F(ControlContainerTest, AnUnknownProgIdOrAMissingParentFails) {
    EXPECT_FALSE(control.CreateControl(u"No.Such.Control", nullptr, 0, CRect(0, 0, 1, 1), &parent, 1));
    EXPECT_FALSE(control.CreateControl(u"Shell.Explorer.2", nullptr, 0, CRect(0, 0, 1, 1), nullptr, 1));
    EXPECT_EQ(control.m_hWnd, nullptr);
    EXPECT_EQ(control.GetControlUnknown(), nullptr);
}

TEST_F(ControlContainerTest, DestroyingTheWindowReleasesTheControl) {
    ASSERT_TRUE(control.CreateControl(u"Shell.Explorer.2", nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 5));
    IUnknown* unknown = control.GetControlUnknown();
    // The extra reference keeps the pointer valid after the window is gone, so that the final
    // Release can report the count.
    unknown->AddRef();
    control.DestroyWindow();
    EXPECT_EQ(unknown->Release(), 0u);  // the site held the only other reference
}

class RecordingView : public CHtmlView {
public:
    std::vector<CString> urls;
    void OnBeforeNavigate2(LPCWSTR url, DWORD, LPCWSTR, CByteArray& post, LPCWSTR headers, BOOL* cancel) override {
        urls.emplace_back(url);
        postedSize = post.GetSize();
        lastHeaders = headers;
        *cancel = CString(url).Find(u"stop") >= 0;
    }
    // The inherited version deletes the view, which must not happen to an object on the stack.
    void PostNcDestroy() override {}
    INT_PTR postedSize = 0;
    CString lastHeaders;
};

TEST_F(ControlContainerTest, TheHtmlViewNavigatesAndAsksBeforeEachNavigation) {
    RecordingView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 9));
    ASSERT_NE(view.m_pBrowserApp, nullptr);
    char data[3] = {'x', 'y', 'z'};
    view.Navigate2(u"C:\\a.htm", 0, nullptr, u"H: 1\r\n", data, 3);
    qvtest::PumpUntilLoaded();
    EXPECT_EQ(view.GetLocationURL(), CString(u"C:\\a.htm"));
    EXPECT_EQ(view.lastHeaders, CString(u"H: 1\r\n"));
    EXPECT_EQ(view.postedSize, 3);
    // The handler notes this URL before refusing it, so urls grows to two while the location stays
    // at the first page.
    view.Navigate2(u"C:\\stop.htm");
    qvtest::PumpUntilLoaded();
    EXPECT_EQ(view.urls, (std::vector<CString>{CString(u"C:\\a.htm"), CString(u"C:\\stop.htm")}));
    EXPECT_EQ(view.GetLocationURL(), CString(u"C:\\a.htm"));
    // The browser fills the view's client area.
    RECT r;
    ::GetWindowRect(view.m_wndBrowser.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 200);
    view.DestroyWindow();
}

}  // namespace

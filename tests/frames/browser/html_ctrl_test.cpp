/*
 * Checks a control that takes over the window of a static placeholder and shows HTML pages inside
 * it. The fixture builds a parent, a placeholder with id 100 and an in-memory resource image for
 * the host program; the tests then turn the placeholder into the control and load pages from
 * resources or from disk. Loading and link clicks need the message loop, so the tests pump it
 * before they read the address or the recorded commands.
 */
#include "frames/browser/html_ctrl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mfc/extension_module.h"
#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/modules.h"

namespace {

// A compiled resource image holding one RT_HTML resource with a numeric id.
std::vector<BYTE> HtmlResourceImage(WORD id, const std::string& html) {
    std::vector<BYTE> out;
    auto dword = [&](DWORD v) {
        // Low byte first, as the image format is little-endian: 32 is written as 20 00 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    auto word = [&](WORD v) {
        out.push_back(static_cast<BYTE>(v));
        out.push_back(static_cast<BYTE>(v >> 8));
    };
    // The empty entry that begins every image.
    dword(0);
    // The header size counts itself and the data size before it: five DWORDs or ordinal pairs of 4
    // bytes, two WORDs and two more DWORDs make 32.
    dword(32);
    word(0xFFFF);
    word(0);
    word(0xFFFF);
    word(0);
    dword(0);
    word(0);
    word(0);
    dword(0);
    dword(0);
    // The size is that of the HTML alone; the zero bytes added at the end to reach a multiple of 4
    // are not counted.
    dword(static_cast<DWORD>(html.size()));
    dword(32);
    word(0xFFFF);
    word(23);
    word(0xFFFF);
    word(id);
    dword(0);
    word(0x30);
    word(0x0409);
    dword(0);
    dword(0);
    for (char c : html) out.push_back(static_cast<BYTE>(c));
    while (out.size() % 4) out.push_back(0);
    return out;
}

class RecordingHtmlCtrl : public AF_CHtmlCtrl {
public:
    std::vector<CString> commands;
    void OnAppCmd(LPCWSTR lpszWhere) override { commands.emplace_back(lpszWhere); }
};

class HtmlCtrlTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        CoInitialize(nullptr);
        // A borderless popup at 0,0 makes the client coordinates of its children equal to screen
        // coordinates, which the position checks rely on.
        parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        placeholder = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, parent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), nullptr, nullptr);
        image = HtmlResourceImage(1, "<html><body style=\"margin:0\"><a href=\"APP:openHelp\" "
                                     "style=\"font-size:30px\">Help</a></body></html>");
        qvtest::SetHostResources(image.data(), image.size());
    }
    void TearDown() override {
        // The control goes before CoUninitialize because it hosts a COM object; the test for a
        // window covers a creation that failed.
        if (ctrl.m_hWnd) ctrl.DestroyWindow();
        qvtest::SetHostResources(nullptr, 0);
        CoUninitialize();
        PlatformTest::TearDown();
    }
    void ClickTopLeft() {
        HWND browser = ctrl.m_wndBrowser.m_hWnd;
        // The page has no margin and a 30px link, so the point 5,12 lies on the link text.
        SendMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 12));
        SendMessageW(browser, WM_LBUTTONUP, 0, MAKELPARAM(5, 12));
        qvtest::PumpUntilLoaded();
    }

    HWND parent = nullptr;
    HWND placeholder = nullptr;
    std::vector<BYTE> image;
    RecordingHtmlCtrl ctrl;
};

TEST_F(HtmlCtrlTest, TakesThePlaceOfTheStatic) {
    ASSERT_TRUE(ctrl.CreateFromStatic(100, CWnd::FromHandle(parent)));
    EXPECT_FALSE(IsWindow(placeholder));
    EXPECT_EQ(GetDlgItem(parent, 100), ctrl.m_hWnd);
    RECT r;
    GetWindowRect(ctrl.m_hWnd, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_NE(ctrl.m_pBrowserApp, nullptr);
    // No child has the id 101, so there is nothing to replace.
    EXPECT_FALSE(ctrl.CreateFromStatic(101, CWnd::FromHandle(parent)));
}

TEST_F(HtmlCtrlTest, ShowsALibraryResourceByItsResAddress) {
    ASSERT_TRUE(ctrl.CreateFromStatic(100, CWnd::FromHandle(parent)));
    HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(GetModuleHandleW(u"qvlib.dll"));
    EXPECT_TRUE(ctrl.LoadAndReplaceFromResource(3372));
    // The handle is shared by the whole process, so it is put back before anything else can look
    // up a resource in the library.
    AfxSetResourceHandle(before);
    qvtest::PumpUntilLoaded();
    EXPECT_EQ(ctrl.GetLocationURL(), CString(u"res://C:\\Program Files\\Env\\Bin\\qvlib.dll/3372"));
}

TEST_F(HtmlCtrlTest, AnAppLinkOfAnOwnResourcePageRunsItsCommandAndStays) {
    ASSERT_TRUE(ctrl.CreateFromStatic(100, CWnd::FromHandle(parent)));
    EXPECT_TRUE(ctrl.LoadAndReplaceFromResource(1));
    qvtest::PumpUntilLoaded();
    const CString page = ctrl.GetLocationURL();
    EXPECT_EQ(page, CString(u"res://C:\\Program Files\\Env\\Bin\\host.exe/1"));
    ClickTopLeft();
    // The link is written APP:openHelp, yet the command is openHelp: the prefix is matched without
    // regard to case and cut off.
    EXPECT_EQ(ctrl.commands, std::vector<CString>{CString(u"openHelp")});
    EXPECT_EQ(ctrl.GetLocationURL(), page);
}

TEST_F(HtmlCtrlTest, AnAppLinkOfAnyOtherPageIsCancelledWithoutACommand) {
    ASSERT_TRUE(ctrl.CreateFromStatic(100, CWnd::FromHandle(parent)));
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before the browser opens it.
    std::ofstream(qvtest::ScratchDirectory() + "/page.htm")
        << "<html><body style=\"margin:0\"><a href=\"app:format\" style=\"font-size:30px\">Go</a></body></html>";
    ctrl.Navigate2(u"C:\\page.htm");
    qvtest::PumpUntilLoaded();
    ClickTopLeft();
    EXPECT_TRUE(ctrl.commands.empty());
    EXPECT_EQ(ctrl.GetLocationURL(), CString(u"C:\\page.htm"));
}

}  // namespace

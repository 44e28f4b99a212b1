// A framework exception leaving a message handler stops at the window procedure: the thread's
// ProcessWndProcException decides the message's result, and the exception is freed there.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/exceptions.h"
#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/painting.h"

namespace {

// Throws framework exceptions out of message handlers and checks what reaches the sender of the
// message. CThrowingWnd throws on WM_PAINT, on a private message and, when asked, on WM_CREATE;
// CRecordingApp lets the base class choose the result and notes it with the message, the window
// and the kind of exception. The tests compare these notes with the window's state and the debug
// output. An app object must exist for notes to be made, and the last test does without one.
constexpr UINT kThrowMessage = WM_USER + 1;

struct Seen {
    UINT message;
    HWND hwnd;
    bool notSupported;
    LRESULT result;
};

class CRecordingApp : public CWinApp {
public:
    CRecordingApp() : CWinApp(u"WndProcExceptionTest") {}
    std::vector<Seen> seen;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override {
        LRESULT r = CWinApp::ProcessWndProcException(e, pMsg);
        // Plain values are copied out, because the exception is freed once the window procedure is
        // done with it. It is not deleted here.
        seen.push_back(Seen{pMsg->message, pMsg->hwnd, e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)) != FALSE, r});
        return r;
    }
};

class CThrowingWnd : public CWnd {
public:
    bool throwInCreate = false;
    int paints = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (throwInCreate) AfxThrowNotSupportedException();
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnPaint() {
        ++paints;
        // The throw comes before any BeginPaint, so the update region is still invalid when the
        // exception leaves the handler.
        AfxThrowMemoryException();
    }
    // No return statement is needed, since the call leaves by throwing.
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(kThrowMessage, &CThrowingWnd::OnThrow)
END_MESSAGE_MAP()

using WndProcExceptionTest = PlatformTest;

TEST_F(WndProcExceptionTest, AThrowingOnCreateFailsTheCreation) {
    CRecordingApp app;
    CThrowingWnd wnd;
    wnd.throwInCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    ASSERT_EQ(app.seen.size(), 1u);
    EXPECT_EQ(app.seen[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_TRUE(app.seen[0].notSupported);
    // -1 is the answer to WM_CREATE that makes the window manager give up the window, so CreateEx
    // fails and the handle is null again. A result of 0 would let the creation go on.
    EXPECT_EQ(app.seen[0].result, -1);
}

TEST_F(WndProcExceptionTest, AThrowingOnPaintValidatesTheWindowAndOtherMessagesAnswerZero) {
    CRecordingApp app;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr, nullptr));
    // Drops earlier output, so that the two entries counted below belong to the two exceptions of
    // this test.
    qvtest::ClearDebugOutput();
    InvalidateRect(wnd.m_hWnd, nullptr, FALSE);
    UpdateWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.paints, 1);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &update, FALSE)) << "validated: no second WM_PAINT";
    // UpdateWindow sends WM_PAINT only when there is something to update, so the count stays at 1.
    // A region left invalid would bring the message, and the exception, back again and again.
    UpdateWindow(wnd.m_hWnd);
    EXPECT_EQ(wnd.paints, 1);

    EXPECT_EQ(wnd.SendMessage(kThrowMessage, 0, 0), 0);
    ASSERT_EQ(app.seen.size(), 2u);
    EXPECT_EQ(app.seen[0].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(app.seen[0].hwnd, wnd.m_hWnd);
    EXPECT_FALSE(app.seen[0].notSupported);
    EXPECT_EQ(app.seen[1].message, kThrowMessage);
    EXPECT_EQ(app.seen[1].result, 0);
    // The default reports each exception with its description.
    std::vector<std::u16string> out = qvtest::DebugOutput();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find(u"Out of memory."), std::u16string::npos) << std::string(out[0].begin(), out[0].end());
    EXPECT_NE(out[1].find(u"unsupported operation"), std::u16string::npos);
    wnd.DestroyWindow();
}

TEST_F(WndProcExceptionTest, WithoutAThreadObjectTheDefaultResultsStillHold) {
    // With no app there is no ProcessWndProcException override to ask, yet the answers must be the
    // same: 0 for the private message and a failed creation for WM_CREATE.
    ASSERT_EQ(AfxGetThread(), nullptr);
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr));
    EXPECT_EQ(wnd.SendMessage(kThrowMessage, 0, 0), 0);
    wnd.DestroyWindow();
    CThrowingWnd failing;
    failing.throwInCreate = true;
    EXPECT_FALSE(failing.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr));
}

}  // namespace

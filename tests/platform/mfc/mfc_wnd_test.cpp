// CWnd: creation through the hook, subclassing, destruction, handle maps, the
// pre-translation walk and the idle step of the message loop.
#include <algorithm>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/extension_module.h"
#include "support/platform_test.h"

namespace {

// Follows CWnd objects through creation, subclassing, destruction, handle lookup, pre-translation
// and idle work. The test classes override virtual functions or handle messages and write what
// happened either to their own fields or to the log behind Calls, which lets a test compare the
// exact order of events. That log and the one behind OldProcMessages are statics that outlive a
// test, so they are cleared before a test compares them. Tests that need the message loop's hooks
// build their own CWinApp and call those hooks directly, without running a loop.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void Call(std::string s) { Calls().push_back(std::move(s)); }

class CCreateWnd : public CWnd {
public:
    int createAnswer = 0;
    bool attachedInCreate = false;
    LPVOID createParam = nullptr;
    std::vector<UINT> seen;
    bool preSubclassed = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Noted before the base class acts, so a message is in the list even when its handler
        // makes the creation fail.
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    // Records that the handle was already set when the call came, not just that it came.
    void PreSubclassWindow() override { preSubclassed = m_hWnd != nullptr; }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        // Both directions of the link are checked while CreateEx is still running: the handle in
        // the object and the object in the permanent map.
        attachedInCreate = m_hWnd && FromHandlePermanent(m_hWnd) == this;
        createParam = cs->lpCreateParams;
        // A refusal by the base class wins over createAnswer. -1 fails the creation and 0 lets it
        // go on.
        if (CWnd::OnCreate(cs) == -1) return -1;
        return createAnswer;
    }
    // Just logs: the objects are locals of the tests, so nothing may be deleted here.
    void PostNcDestroy() override { Call("post nc destroy"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCreateWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

using WndTest = PlatformTest;

TEST_F(WndTest, CreateRunsOnCreateInsideTheObject) {
    Calls().clear();
    CCreateWnd wnd;
    int param = 0;
    // param serves as a recognisable address: it goes in as the last argument and OnCreate finds
    // it in lpCreateParams.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"title", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr, &param));
    EXPECT_TRUE(wnd.attachedInCreate);
    EXPECT_TRUE(wnd.preSubclassed);
    EXPECT_EQ(wnd.createParam, &param);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // Every creation message went through the object, the first one included.
    ASSERT_FALSE(wnd.seen.empty());
    // An overlapped window gets WM_GETMINMAXINFO even before WM_NCCREATE, so finding it first
    // shows that the object was attached before any message was delivered.
    EXPECT_EQ(wnd.seen.front(), WM_GETMINMAXINFO);
    EXPECT_NE(std::find(wnd.seen.begin(), wnd.seen.end(), WM_NCCREATE), wnd.seen.end());
    // The default class is the framework's.
    WCHAR name[32] = {};
    GetClassNameW(wnd.m_hWnd, name, 32);
    EXPECT_EQ(std::u16string(name), std::u16string(AFX_WND_CLASS));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_TRUE(text == u"title");
}

TEST_F(WndTest, CreateFailsWhenOnCreateRefuses) {
    Calls().clear();
    CCreateWnd wnd;
    wnd.createAnswer = -1;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // PostNcDestroy runs once although CreateEx fails. An object that deletes itself there is gone
    // when the call returns, so its caller must not touch it.
    EXPECT_EQ(Calls(), std::vector<std::string>{"post nc destroy"});
    // And with a class that does not exist the window never had a message.
    Calls().clear();
    CCreateWnd other;
    EXPECT_FALSE(other.CreateEx(0, u"NoSuchClass", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // No window existed, so no WM_NCDESTROY could lead here; PostNcDestroy has to be called by the
    // failing creation itself.
    EXPECT_EQ(Calls(), std::vector<std::string>{"post nc destroy"});
    // The thread must not keep the object waiting for a first message, or the next window created
    // could be attached to it.
    EXPECT_EQ(mfc::detail::CurrentThreadState().pWndInit, nullptr);
}

TEST_F(WndTest, ChildCreateUsesTheIdAndParent) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    // The style passed has no WS_CHILD; Create adds it, as the GetStyle check below shows.
    ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, CRect(10, 10, 40, 30), &parent, 77));
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(77), &child);
    EXPECT_TRUE(child.GetStyle() & WS_CHILD);
    EXPECT_EQ(child.GetTopLevelParent(), &parent);
    CRect rc;
    child.GetClientRect(rc);
    // The child has no border, so its client area is the full 40 - 10 by 30 - 10, counted from its
    // own corner.
    EXPECT_TRUE(rc == CRect(0, 0, 30, 20));
    EXPECT_TRUE(child.ModifyStyle(0, WS_TABSTOP));
    // The answer tells whether the style changed: setting a bit that is already set gives FALSE
    // and leaves it set.
    EXPECT_FALSE(child.ModifyStyle(0, WS_TABSTOP));
    EXPECT_TRUE(child.GetStyle() & WS_TABSTOP);
    // Create makes children only.
    CWnd popup;
    EXPECT_FALSE(popup.Create(nullptr, u"", WS_POPUP, CRect(0, 0, 1, 1), &parent, 1));
}

// The text replaces whatever the string held, and a string that shares its text with another
// leaves the other unchanged.
TEST_F(WndTest, GetWindowTextReplacesTheStringsText) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Belt_Speed", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CString text(u"a much longer text than the window's");
    const CString shared = text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Belt_Speed"));
    // The length is that of the window's text, with nothing left over from the longer text before.
    EXPECT_EQ(text.GetLength(), 10);
    EXPECT_EQ(shared, CString(u"a much longer text than the window's"));
    wnd.SetWindowText(u"");
    wnd.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

// ---- subclassing ---------------------------------------------------------------------------------

std::vector<UINT>& OldProcMessages() {
    static std::vector<UINT> m;
    return m;
}
// Plays a window procedure that knows nothing of the framework. It logs each message, answers 66
// to WM_USER + 6 and passes the others to DefWindowProcW, which gives 0 for WM_USER + 5.
LRESULT OldProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    OldProcMessages().push_back(msg);
    if (msg == WM_USER + 6) return 66;
    return DefWindowProcW(hwnd, msg, w, l);
}

class CSubclassWnd : public CWnd {
public:
    bool preSubclassed = false;

protected:
    void PreSubclassWindow() override { preSubclassed = true; }
    // Default() hands the current message to the procedure that was there before, so the answer is
    // 50 + 0 = 50. The sum alone would not show that the old procedure ran; the message log does.
    afx_msg LRESULT OnUser5(WPARAM, LPARAM) { return 50 + Default(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSubclassWnd, CWnd)
    ON_MESSAGE(WM_USER + 5, &CSubclassWnd::OnUser5)
END_MESSAGE_MAP()

class SubclassTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        OldProcMessages().clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OldProc;
        wc.lpszClassName = u"QvOldProcClass";
        ASSERT_NE(RegisterClassW(&wc), 0);
        hwnd = CreateWindowExW(0, u"QvOldProcClass", u"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Cleared a second time to drop the messages of the creation, so the log holds just what a
        // test causes.
        OldProcMessages().clear();
    }
    HWND hwnd = nullptr;
};

TEST_F(SubclassTest, SubclassWindowChainsToTheOldProcedure) {
    CSubclassWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    EXPECT_TRUE(wnd.preSubclassed);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)), AfxGetAfxWndProc());
    // Handled by the map, whose Default() reaches the old procedure.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 50);
    // Not in the map: the old procedure answers.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 6, 0, 0), 66);
    // The log holds one entry for each message sent, so the subclassing itself sent nothing to the
    // old procedure and Default() reached it once.
    EXPECT_EQ(OldProcMessages(), (std::vector<UINT>{WM_USER + 5, WM_USER + 6}));
    // A second object cannot take the same window.
    CSubclassWnd second;
    // The handle already has a permanent object, and the map keeps one for each handle.
    EXPECT_FALSE(second.SubclassWindow(hwnd));

    EXPECT_EQ(wnd.UnsubclassWindow(), hwnd);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)), &OldProc);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // The handler no longer stands in front, so the 0 of DefWindowProcW comes back through OldProc
    // instead of 50.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 5, 0, 0), 0);
}

TEST_F(SubclassTest, SubclassDlgItemAndBadHandles) {
    HWND child = CreateWindowExW(0, u"QvOldProcClass", u"", WS_CHILD, 0, 0, 5, 5, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(12)), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    CWnd parent;
    // Attach records the handle without replacing the window procedure, which is enough to look up
    // items by id.
    ASSERT_TRUE(parent.Attach(hwnd));
    CSubclassWnd item;
    EXPECT_FALSE(item.SubclassDlgItem(13, &parent));
    EXPECT_TRUE(item.SubclassDlgItem(12, &parent));
    EXPECT_EQ(item.m_hWnd, child);
    CSubclassWnd stale;
    DestroyWindow(child);
    EXPECT_FALSE(stale.SubclassWindow(child));
    EXPECT_EQ(item.m_hWnd, nullptr);  // detached when its window went
    // Without this the destructor of parent would destroy hwnd, which the fixture created.
    parent.Detach();
}

// ---- destruction ---------------------------------------------------------------------------------

class CSelfDeletingWnd : public CWnd {
public:
    // Kept outside the object's m_hWnd, which is already null in PostNcDestroy, where the map
    // lookup still needs the old handle.
    static inline HWND s_window = nullptr;

protected:
    afx_msg void OnNcDestroy() {
        Call("nc destroy");
        // The base handler detaches the object and then calls PostNcDestroy, which deletes it. The
        // log entry therefore comes first, and no member may be used after this call.
        CWnd::OnNcDestroy();
    }
    void PostNcDestroy() override {
        // The object is already detached from the window.
        Call(std::string("post nc destroy, detached=") + (m_hWnd == nullptr ? "yes" : "no") +
             ", mapped=" + (FromHandlePermanent(s_window) ? "yes" : "no"));
        // Works only for objects made with new, and nothing may touch the object afterwards.
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfDeletingWnd, CWnd)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST_F(WndTest, PostNcDestroyComesAfterDetach) {
    Calls().clear();
    auto* wnd = new CSelfDeletingWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // Copied out because wnd is deleted inside DestroyWindow and cannot be asked for its handle
    // afterwards.
    HWND hwnd = wnd->m_hWnd;
    CSelfDeletingWnd::s_window = hwnd;
    EXPECT_TRUE(wnd->DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"nc destroy", "post nc destroy, detached=yes, mapped=no"}));
}

TEST_F(WndTest, DestructorDestroysAnAttachedWindow) {
    HWND hwnd;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // Detach first and the window stays.
    CWnd* wnd = new CWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    // The object gives up the handle, so its destructor has nothing to destroy and the test must
    // end the window itself.
    hwnd = wnd->Detach();
    delete wnd;
    EXPECT_TRUE(IsWindow(hwnd));
    DestroyWindow(hwnd);
}

// ---- handle maps and idle ------------------------------------------------------------------------

TEST_F(WndTest, FromHandleMakesTemporaryObjectsDeletedAtIdle) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"QvPlainClass";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, u"QvPlainClass", u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    CWnd* temp = CWnd::FromHandle(hwnd);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, hwnd);
    // A second lookup finds the first temporary object instead of making another, which is why the
    // map holds one entry.
    EXPECT_EQ(CWnd::FromHandle(hwnd), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    auto& temps = mfc::detail::CurrentThreadState().temporaryWindows;
    EXPECT_EQ(temps.size(), 1u);

    CWinApp app(u"MfcWndTest");
    // Idle count 0 updates the interface and asks for more; count 1 frees the temporaries.
    AfxLockTempMaps();
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(temps.size(), 1u);  // locked
    // Releasing the last lock frees the temporaries at once, without waiting for the next idle
    // step. temp points to a deleted object from here on.
    EXPECT_TRUE(AfxUnlockTempMaps());
    EXPECT_TRUE(temps.empty());
    // Makes a new temporary object, to see the idle step free it when no lock is held.
    CWnd::FromHandle(hwnd);
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_TRUE(temps.empty());
    // The window outlives its temporary objects.
    EXPECT_TRUE(IsWindow(hwnd));
    // A permanent object wins over a temporary one.
    CWnd::FromHandle(hwnd);
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(hwnd));
    EXPECT_EQ(CWnd::FromHandle(hwnd), &permanent);
    // Detached so that the destructor of permanent finds no window to destroy.
    permanent.Detach();
    DestroyWindow(hwnd);
}

class CPreTranslateWnd : public CWnd {
public:
    std::string name;
    BOOL answer = FALSE;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        Call(name + " " + std::to_string(pMsg->message));
        return answer;
    }
};

TEST_F(WndTest, PreTranslationWalksFromTargetUpToTheMainWindow) {
    Calls().clear();
    CPreTranslateWnd main, child, grandchild;
    main.name = "main";
    child.name = "child";
    grandchild.name = "grandchild";
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, u"", 0, CRect(0, 0, 50, 50), &main, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, u"", 0, CRect(0, 0, 10, 10), &child, 2));

    CWinApp app(u"MfcWndTest");
    app.m_pMainWnd = &main;
    // WM_KEYDOWN is 0x100, which the log shows as 256.
    MSG msg{grandchild.m_hWnd, WM_KEYDOWN, 0, 0, 0, {}};
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"grandchild 256", "child 256", "main 256"}));

    // The first window that consumes the message ends the walk.
    Calls().clear();
    child.answer = TRUE;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"grandchild 256", "child 256"}));

    // The walk stops at the given window.
    Calls().clear();
    child.answer = FALSE;
    // The given window is still asked, as the last one; main is its parent but is not reached.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(child.m_hWnd, &msg));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"grandchild 256", "child 256"}));
    app.m_pMainWnd = nullptr;
}

TEST_F(WndTest, IdleMessages) {
    CWinApp app(u"MfcWndTest");
    MSG paint{nullptr, WM_PAINT, 0, 0, 0, {}};
    MSG key{nullptr, WM_KEYDOWN, 0, 0, 0, {}};
    MSG move{nullptr, WM_MOUSEMOVE, 0, 0, 0, {3, 4}};
    EXPECT_FALSE(app.IsIdleMessage(&paint));
    EXPECT_TRUE(app.IsIdleMessage(&key));
    // Counts as a move because (3, 4) differs from the position remembered so far, and it becomes
    // the new remembered position.
    EXPECT_TRUE(app.IsIdleMessage(&move));
    // The same position again is not a move.
    EXPECT_FALSE(app.IsIdleMessage(&move));
    move.pt.x = 5;
    EXPECT_TRUE(app.IsIdleMessage(&move));
}

TEST_F(WndTest, MainWindowGoingClearsTheThreadsPointer) {
    CWinApp app(u"MfcWndTest");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    main.DestroyWindow();
    // Cleared while the window is destroyed, so AfxGetMainWnd does not hand out an object whose
    // window is gone.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WndTest, RegisteredWindowClassNames) {
    LPCWSTR plain = AfxRegisterWndClass(CS_DBLCLKS);
    ASSERT_NE(plain, nullptr);
    // A search with rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::u16string(plain).rfind(u"Afx:", 0), 0u);
    // The same attributes give the same class.
    EXPECT_EQ(std::u16string(AfxRegisterWndClass(CS_DBLCLKS)), std::u16string(plain));
    LPCWSTR withBrush = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(6)));
    // The brush is one of the attributes that make up the name, so another brush gives another
    // class.
    EXPECT_NE(std::u16string(withBrush), std::u16string(plain));
    WNDCLASSW info{};
    ASSERT_TRUE(GetClassInfoW(AfxGetInstanceHandle(), withBrush, &info));
    EXPECT_EQ(info.style, CS_DBLCLKS);
    EXPECT_EQ(info.lpfnWndProc, AfxGetAfxWndProc());
    CWnd wnd;
    // The first name must still be usable after two more calls of AfxRegisterWndClass.
    EXPECT_TRUE(wnd.CreateEx(0, plain, u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
}

}  // namespace

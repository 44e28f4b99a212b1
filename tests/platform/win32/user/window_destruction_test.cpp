// DestroyWindow: order of WM_DESTROY / WM_NCDESTROY, owned windows, re-entrancy, threads.
#include <thread>

#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;
using DestructionTest = WindowTest;

// Destroys windows in various ways and checks the order of teardown, what still exists in the
// middle of it and who may start it. Only filters the log down to the destruction messages of all
// windows in one sequence, and hooks look at or destroy windows while DestroyWindow is still
// running. Logs are cleared just before the call under test, so that creation messages do not
// count. The last tests cover the limits: classes still in use, windows of other threads, the
// desktop and a reset of the whole platform.
TEST_F(DestructionTest, OwnedWindowsFirstThenParentBeforeChildrenThenNcDestroyChildrenFirst) {
    HWND parent = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HWND first = Create(WS_CHILD, 0, 0, 10, 10, parent, 1);
    HWND second = Create(WS_CHILD, 20, 0, 10, 10, parent, 2);
    // Owned by the parent and not its child, so it is torn down completely before the parent gets
    // WM_DESTROY.
    HWND popup = Create(WS_POPUP, 0, 0, 50, 50, parent);
    bool childrenGoneAtParentsNcDestroy = false;
    // During its own WM_NCDESTROY the parent is still a valid window while both children are
    // already gone; this can be seen only from inside the message.
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == parent && msg == WM_NCDESTROY)
            childrenGoneAtParentsNcDestroy = IsWindow(parent) && !IsWindow(first) && !IsWindow(second);
        return std::nullopt;
    };
    TheLog().entries.clear();

    ASSERT_TRUE(DestroyWindow(parent));
    using P = std::pair<HWND, UINT>;
    EXPECT_EQ(TheLog().Only({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<P>{{popup, WM_DESTROY}, {popup, WM_NCDESTROY}, {parent, WM_DESTROY}, {first, WM_DESTROY},
                              {second, WM_DESTROY}, {first, WM_NCDESTROY}, {second, WM_NCDESTROY},
                              {parent, WM_NCDESTROY}}));
    EXPECT_TRUE(childrenGoneAtParentsNcDestroy);
    // The visible parent is hidden before its WM_DESTROY.
    std::vector<UINT> own = TheLog().Messages(parent);
    EXPECT_EQ(std::vector<UINT>(own.begin(), own.begin() + 2), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    for (HWND h : {parent, first, second, popup}) EXPECT_FALSE(IsWindow(h));
    SetLastError(0);
    // The handle is dead after the first call, so a second one fails instead of doing nothing.
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(DestructionTest, DestroyingAChildNotifiesItsParentFirstAndUnlinksIt) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = Create(WS_CHILD, 0, 0, 10, 10, parent, 9);
    HWND sibling = Create(WS_CHILD, 0, 0, 10, 10, parent, 10);
    TheLog().entries.clear();
    ASSERT_TRUE(DestroyWindow(child));
    ASSERT_GE(TheLog().entries.size(), 3u);
    // Refers into the log, which must not change while it is in use; the calls below send no
    // messages.
    const Entry& first = TheLog().entries.front();
    EXPECT_EQ(first.hwnd, parent);
    EXPECT_EQ(first.msg, WM_PARENTNOTIFY);
    // The low word is the event and the high word the child's identifier, 9.
    EXPECT_EQ(first.wParam, MAKEWPARAM(WM_DESTROY, 9));
    EXPECT_EQ(TheLog().Messages(child), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    // The list of children closes up: the sibling is now the first one.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), sibling);
    EXPECT_TRUE(IsWindow(parent));
}

TEST_F(DestructionTest, DestroyWindowFromInsideItsOwnDestroyIsHarmless) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = Create(WS_CHILD, 0, 0, 10, 10, parent, 1);
    BOOL inner = FALSE;
    // The inner call for a window already being destroyed returns TRUE and sends nothing more.
    // Each WM_DESTROY overwrites inner, so it ends with the child's result, as the child gets its
    // message after the parent.
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_DESTROY) inner = DestroyWindow(h);
        if (msg == WM_NCDESTROY && h == child) DestroyWindow(parent);  // the parent is on its way already
        return std::nullopt;
    };
    TheLog().entries.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_TRUE(inner);
    // Two windows with two messages each; a repeated teardown would raise the number.
    EXPECT_EQ(TheLog().Only({WM_DESTROY, WM_NCDESTROY}).size(), 4u);  // each once
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(DestructionTest, CloseDestroysByDefault) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    // Default handling of WM_CLOSE destroys the window before SendMessageW returns.
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(DestructionTest, ClassCannotBeUnregisteredWhileItHasWindows) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    EXPECT_FALSE(UnregisterClassW(kClass, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    // With its last window gone the class is free, and the same call now succeeds.
    DestroyWindow(h);
    EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
}

TEST_F(DestructionTest, WindowsOfAnotherThreadAndSystemWindowsAreRefused) {
    HWND foreign = nullptr;
    // Joining makes foreign ready to read here. The thread has ended by then, yet its window is
    // expected to exist still and to belong to it.
    std::thread([&] { foreign = Create(WS_POPUP, 0, 0, 10, 10); }).join();
    ASSERT_NE(foreign, nullptr);
    EXPECT_NE(GetWindowThreadProcessId(foreign, nullptr), GetCurrentThreadId());
    EXPECT_FALSE(DestroyWindow(foreign));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(foreign));
    // The desktop is refused with the same error as a window of another thread.
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(DestructionTest, ResetDestroysWindowsAndForgetsClassesButKeepsMessages) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    HWND desktop = GetDesktopWindow();
    UINT msg = RegisterWindowMessageW(u"QvTest.Reset");
    // Taken just before the reset, so that any message sent during it would show as a larger
    // count.
    size_t logged = TheLog().entries.size();
    qvtest::ResetPlatform();
    EXPECT_EQ(TheLog().entries.size(), logged);  // windows die silently: their procedures may be gone
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(desktop));
    // The old desktop handle is dead, but asking again gives a live one.
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    WNDCLASSW wc{};
    EXPECT_FALSE(GetClassInfoW(nullptr, kClass, &wc));
    // Registered messages live for the session: libraries keep the numbers they were given.
    EXPECT_EQ(RegisterWindowMessageW(u"QvTest.Reset"), msg);
    // A new name must not be given a number that is already taken.
    EXPECT_NE(RegisterWindowMessageW(u"QvTest.Another"), msg);
}

}  // namespace

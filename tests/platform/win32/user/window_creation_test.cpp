// CreateWindowExW: the creation sequence, geometry, parents and owners.
#include "platform/win32/user/window_test_support.h"

#include "win32/focus.h"

namespace {

using namespace window_test;

// Creates windows and checks the messages they receive, the rectangles they end up with and their
// links to parents, owners and threads. The fixture's window procedure writes to TheLog, and a
// test may set a hook there to copy or change message data while CreateWindowExW is still running;
// a hook that returns nullopt leaves the message to its normal handling, while a value becomes the
// answer. Where a parent is needed, the log is often cleared after making it, so that what follows
// belongs to the child. The expected figures rest on a 1280 by 1024 screen and the classic frame
// sizes.
constexpr RECT Rect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }

// Used inside EXPECT_TRUE, so a mismatch is reported as false without the two rectangles.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Screen coordinates with the frame included. Right and bottom are exclusive: a window at 100 that
// is 400 wide ends at 500.
RECT WindowRectOf(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// Left and top of a client rectangle are 0, so right and bottom are the client width and height.
RECT ClientRectOf(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return r;
}

// Gives the first match, or null if the window did not get the message. The pointer leads into the
// log itself, so it must not be kept across a clear or further messages.
const Entry* Find(HWND h, UINT msg) {
    for (const Entry& e : TheLog().entries)
        if (e.hwnd == h && e.msg == msg) return &e;
    return nullptr;
}

using CreationTest = WindowTest;

TEST_F(CreationTest, OverlappedWindowGetsTheDocumentedSequenceAndGeometry) {
    RECT calcRect{};
    CREATESTRUCTW seen{};
    // The structures behind lParam belong to the message being handled, so the hook copies them
    // out for the checks after creation.
    TheLog().hook = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_NCCALCSIZE) calcRect = *reinterpret_cast<RECT*>(lp);
        if (msg == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCTW*>(lp);
        return std::nullopt;
    };
    HWND h = Create(WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, 0, 0, u"Main");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(TheLog().Messages(h),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    // WM_NCCALCSIZE starts from the whole window rectangle: 100 + 400 = 500 and 50 + 300 = 350.
    EXPECT_TRUE(calcRect == Rect(100, 50, 500, 350));
    EXPECT_EQ(seen.x, 100);
    EXPECT_EQ(seen.cy, 300);
    EXPECT_EQ(std::u16string(seen.lpszName), u"Main");

    // Classic frame: 4-pixel sizing border, 19-pixel caption.
    EXPECT_TRUE(WindowRectOf(h) == Rect(100, 50, 500, 350));
    // Width 400 - 2 * 4 = 392; height 300 - 2 * 4 - 19 = 273.
    EXPECT_TRUE(ClientRectOf(h) == Rect(0, 0, 392, 273));
    EXPECT_EQ(Find(h, WM_SIZE)->wParam, SIZE_RESTORED);
    EXPECT_EQ(Find(h, WM_SIZE)->lParam, MAKELPARAM(392, 273));
    // WM_MOVE carries the client origin and not the window's corner: 100 + 4 = 104 and 50 + 4 + 19
    // = 73.
    EXPECT_EQ(Find(h, WM_MOVE)->lParam, MAKELPARAM(104, 73));

    LONG style = GetWindowLongW(h, GWL_STYLE);
    // WS_CLIPSIBLINGS was not asked for; creation adds it to a top-level window.
    EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CAPTION), static_cast<LONG>(WS_CLIPSIBLINGS | WS_CAPTION));
    EXPECT_FALSE(IsWindowVisible(h));
    WCHAR text[16];
    EXPECT_EQ(GetWindowTextW(h, text, 16), 4);
    EXPECT_EQ(std::u16string(text), u"Main");
}

TEST_F(CreationTest, VisibleWindowIsShownAfterSizeAndMove) {
    UINT posFlags = 0;
    bool visibleWhenChanged = false;
    TheLog().hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGED) {
            posFlags = reinterpret_cast<WINDOWPOS*>(lp)->flags;
            // Read while the message is being handled, to show that WS_VISIBLE is already set by
            // then.
            visibleWhenChanged = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
        }
        return std::nullopt;
    };
    HWND h = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 40);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(TheLog().Messages(h),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP,
                                 WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    // A visible top-level window is activated as it is made, unless it asks not to be.
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(GetFocus(), h);
    // The hook is still in place here, so posFlags and visibleWhenChanged hold what the latest
    // WM_WINDOWPOSCHANGED of either window left in them.
    HWND quiet = Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, 0, WS_EX_NOACTIVATE);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(Find(h, WM_SHOWWINDOW)->wParam, static_cast<WPARAM>(TRUE));
    // Showing is a position change that neither moves nor resizes, which is why WM_SIZE and
    // WM_MOVE are sent separately before it.
    EXPECT_EQ(posFlags & (SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE), SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_TRUE(visibleWhenChanged);
    EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(CreationTest, ChildIsPlacedInItsParentsClientAreaAndNotifiesIt) {
    HWND parent = Create(WS_OVERLAPPEDWINDOW, 100, 50, 400, 300);
    TheLog().entries.clear();
    HWND child = Create(WS_CHILD | WS_BORDER | WS_VISIBLE, 10, 20, 50, 30, parent, 42);
    ASSERT_NE(child, nullptr);
    // Unlike the top-level windows above, this child without a sizing frame gets no
    // WM_GETMINMAXINFO.
    EXPECT_EQ(TheLog().Messages(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                                           WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    // The parent hears of the child last.
    ASSERT_FALSE(TheLog().entries.empty());
    const Entry& last = TheLog().entries.back();
    EXPECT_EQ(last.hwnd, parent);
    EXPECT_EQ(last.msg, WM_PARENTNOTIFY);
    // The low word names the event and the high word is the child's identifier.
    EXPECT_EQ(last.wParam, MAKEWPARAM(WM_CREATE, 42));
    EXPECT_EQ(last.lParam, reinterpret_cast<LPARAM>(child));

    // The parent's client area starts at (104, 73), so the child at (10, 20) lands on (114, 93)
    // and ends 50 and 30 further on, at (164, 123).
    EXPECT_TRUE(WindowRectOf(child) == Rect(114, 93, 164, 123));
    // WS_BORDER takes one pixel on each side: 50 - 2 = 48 and 30 - 2 = 28.
    EXPECT_TRUE(ClientRectOf(child) == Rect(0, 0, 48, 28));
    EXPECT_EQ(Find(child, WM_MOVE)->lParam, MAKELPARAM(11, 21));  // parent client coordinates
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetParent(child), parent);
    // Visible itself, but not seen while its parent is hidden.
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(CreationTest, NoParentNotifyStopsTheNotification) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    TheLog().entries.clear();
    HWND child = Create(WS_CHILD, 0, 0, 10, 10, parent, 1, WS_EX_NOPARENTNOTIFY);
    ASSERT_NE(child, nullptr);
    // The log was cleared after the parent was made, so empty means that the child's creation sent
    // it nothing at all.
    EXPECT_TRUE(TheLog().Messages(parent).empty());
}

TEST_F(CreationTest, NcCreateReturningFalseFailsTheCreation) {
    TheLog().hook = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_NCCREATE) return FALSE;
        return std::nullopt;
    };
    EXPECT_EQ(Create(WS_OVERLAPPED, 0, 0, 200, 100), nullptr);
    ASSERT_FALSE(TheLog().entries.empty());
    // Create returned null, so the log is the one place where the handle of the failed window can
    // be found.
    HWND dead = TheLog().entries.front().hwnd;
    // A window refused at WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY, as it never reached
    // WM_CREATE.
    EXPECT_EQ(TheLog().Messages(), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(dead));
    EXPECT_TRUE(UnregisterClassW(kClass, nullptr));  // no window of the class is left
}

TEST_F(CreationTest, CreateReturningMinusOneDestroysTheWindow) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    TheLog().entries.clear();
    TheLog().hook = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Refusal at this later stage takes -1; WM_NCCREATE above is refused with FALSE.
        if (msg == WM_CREATE) return -1;
        return std::nullopt;
    };
    EXPECT_EQ(Create(WS_CHILD, 0, 0, 10, 10, parent, 7), nullptr);
    HWND dead = TheLog().entries.front().hwnd;
    // Having got as far as WM_CREATE, the window goes through both destruction messages.
    EXPECT_EQ(TheLog().Messages(dead), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(TheLog().Messages(parent).empty());  // a failed child is never announced
    EXPECT_FALSE(IsWindow(dead));
    // The failed child must also be out of the parent's list of children, or a walk over them
    // would meet a dead handle.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
}

TEST_F(CreationTest, CreationErrors) {
    SetLastError(0);
    // The fixture's Create passes no parent here, which WS_CHILD does not allow.
    EXPECT_EQ(Create(WS_CHILD, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // A handle that was once valid is a different case from a missing parent and gives its own
    // error.
    HWND stale = Create(WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(stale);
    EXPECT_EQ(Create(WS_CHILD, 0, 0, 10, 10, stale), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(CreationTest, DefaultPositionAndSizeApplyToOverlappedWindowsOnly) {
    // CW_USEDEFAULT as x or as width covers the pair, so the zeros given for y and height are not
    // used as figures.
    HWND overlapped = Create(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    RECT r = WindowRectOf(overlapped);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_EQ(r.right, work.right);    // the default size reaches the work area's edges
    EXPECT_EQ(r.bottom, work.bottom);
    HWND second = Create(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 300, 200);
    EXPECT_GT(WindowRectOf(second).left, r.left);  // cascaded
    EXPECT_EQ(WindowRectOf(second).right - WindowRectOf(second).left, 300);

    // For a popup the default markers count as 0 in position and size, which leaves an empty
    // rectangle at the origin.
    HWND popup = Create(WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
    EXPECT_TRUE(WindowRectOf(popup) == Rect(0, 0, 0, 0));
}

TEST_F(CreationTest, MinMaxInfoDefaultsAndTrackingLimits) {
    MINMAXINFO seen{};
    TheLog().hook = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_GETMINMAXINFO) seen = *reinterpret_cast<MINMAXINFO*>(lp);
        return std::nullopt;
    };
    HWND small = Create(WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    // A maximized window hangs its 4-pixel frame over the screen edges: 8 more in each direction,
    // starting at -4.
    EXPECT_EQ(seen.ptMaxSize.x, 1280 + 8);
    EXPECT_EQ(seen.ptMaxSize.y, 1024 + 8);
    EXPECT_EQ(seen.ptMaxPosition.x, -4);
    EXPECT_EQ(seen.ptMinTrackSize.x, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(seen.ptMinTrackSize.y, GetSystemMetrics(SM_CYMINTRACK));
    EXPECT_EQ(seen.ptMaxTrackSize.x, GetSystemMetrics(SM_CXMAXTRACK));
    // Overlapped windows are held to the minimum tracking size, plain popups are not.
    EXPECT_TRUE(WindowRectOf(small) == Rect(0, 0, 112, 27));
    EXPECT_TRUE(WindowRectOf(Create(WS_POPUP, 5, 5, 10, 10)) == Rect(5, 5, 15, 15));

    // A window may narrow its limits.
    TheLog().hook = [](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // The limits are changed in place through lParam, and creation uses what the structure
        // holds after the message.
        if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMaxTrackSize = POINT{300, 200};
        return std::nullopt;
    };
    // WS_THICKFRAME brings this popup under the tracking limits, so 900 by 900 is cut to 300 by
    // 200.
    EXPECT_TRUE(WindowRectOf(Create(WS_POPUP | WS_THICKFRAME, 0, 0, 900, 900)) == Rect(0, 0, 300, 200));
}

TEST_F(CreationTest, TopLevelWindowsAreChildrenOfTheDesktopAndOwnedByTheirParentArgument) {
    HWND desktop = GetDesktopWindow();
    EXPECT_TRUE(WindowRectOf(desktop) == Rect(0, 0, 1280, 1024));
    HWND main = Create(WS_OVERLAPPEDWINDOW, 0, 0, 400, 300);
    HWND control = Create(WS_CHILD, 0, 0, 10, 10, main, 1);
    HWND popup = Create(WS_POPUP, 0, 0, 50, 50, control);     // owner is the child's top-level window
    HWND tool = Create(WS_OVERLAPPED, 0, 0, 150, 50, main);

    EXPECT_EQ(GetAncestor(main, GA_PARENT), desktop);
    EXPECT_EQ(GetAncestor(popup, GA_PARENT), desktop);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_EQ(GetParent(popup), main);   // GetParent reports the owner of a popup
    EXPECT_EQ(GetWindow(tool, GW_OWNER), main);
    EXPECT_EQ(GetParent(tool), nullptr);  // ... but not of an overlapped window
    EXPECT_EQ(GetParent(main), nullptr);
    // One index, two meanings: the owner for a top-level window, the parent for a child.
    EXPECT_EQ(GetWindowLongPtrW(popup, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(main));
    EXPECT_EQ(GetWindowLongPtrW(control, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(main));
}

TEST_F(CreationTest, WindowsBelongToTheCreatingThread) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(h, &pid), GetCurrentThreadId());
    EXPECT_EQ(pid, GetCurrentProcessId());
    // A null window gives thread 0, and the process pointer may be null as well.
    EXPECT_EQ(GetWindowThreadProcessId(nullptr, nullptr), 0u);
}

}  // namespace

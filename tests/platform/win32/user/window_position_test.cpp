// SetWindowPos and its message sequence, children moving with their parent, z-order, show
// commands and placement, coordinate mapping, hit testing.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

class PositionTest : public WindowTest {
protected:
    static RECT WindowRect(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
};

// RECT has no comparison operator, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PositionTest, ResizeSendsChangingCalcSizeChangedMoveAndSize) {
    HWND w = Create(WS_POPUP | WS_BORDER, 10, 10, 100, 50);
    TheLog().entries.clear();
    ASSERT_TRUE(SetWindowPos(w, nullptr, 20, 30, 200, 80, SWP_NOZORDER | SWP_NOACTIVATE));
    // WM_MOVE and WM_SIZE come last because the default handling of WM_WINDOWPOSCHANGED sends
    // them.
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                                        WM_MOVE, WM_SIZE}));
    for (const Entry& e : TheLog().entries) {
        if (e.msg == WM_NCCALCSIZE) {
            EXPECT_EQ(e.wParam, static_cast<WPARAM>(TRUE));
        }
        if (e.msg == WM_SIZE) {
            EXPECT_EQ(e.wParam, SIZE_RESTORED);
            // The client size without the one-pixel border on both sides: 200 - 2 = 198 and 80 - 2
            // = 78.
            EXPECT_EQ(e.lParam, MAKELPARAM(198, 78));
        }
        if (e.msg == WM_MOVE) {
            // WM_MOVE gives the client area's corner, one pixel inside the window's corner at (20,
            // 30).
            EXPECT_EQ(e.lParam, MAKELPARAM(21, 31));
        }
    }
    EXPECT_TRUE(Same(WindowRect(w), RECT{20, 30, 220, 110}));
}

TEST_F(PositionTest, MoveOnlySkipsCalcSizeAndSize) {
    HWND w = Create(WS_POPUP, 0, 0, 100, 50);
    TheLog().entries.clear();
    // SWP_NOSIZE makes the call ignore the zero width and height.
    SetWindowPos(w, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    TheLog().entries.clear();
    // Nothing changes: the pair comes, and the client area is worked out again for the size
    // given, but no WM_MOVE or WM_SIZE.
    SetWindowPos(w, nullptr, 5, 6, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    TheLog().entries.clear();
    // Neither place nor size is changed, but SWP_FRAMECHANGED forces the client area to be
    // calculated again.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    TheLog().entries.clear();
    // SWP_NOSENDCHANGING leaves out the first message of the pair, and the move is still reported.
    SetWindowPos(w, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE}));
}

TEST_F(PositionTest, TheReceiverMayChangeTheWindowPos) {
    HWND w = Create(WS_POPUP, 0, 0, 100, 50);
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (h == w && msg == WM_WINDOWPOSCHANGING) {
            // lParam points to the values that SetWindowPos goes on to use, so changes made here
            // take effect.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            pos->cx = std::min(pos->cx, 150);
            pos->flags |= SWP_NOMOVE;
        }
        return std::nullopt;
    };
    SetWindowPos(w, nullptr, 40, 40, 300, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    // The width 300 is cut to 150 and the added flag keeps the window at (0, 0). The height 60 was
    // not touched and is applied.
    EXPECT_TRUE(Same(WindowRect(w), RECT{0, 0, 150, 60}));
}

TEST_F(PositionTest, ChildrenMoveWithTheirParent) {
    HWND parent = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 300, 200);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, parent, 1);
    HWND grandchild = Create(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, child, 2);
    // The parent's position, its border and the child's offset add up: 100 + 1 + 10 = 111 and 100
    // + 1 + 20 = 121.
    EXPECT_TRUE(Same(WindowRect(child), RECT{111, 121, 161, 161}));
    MoveWindow(parent, 0, 0, 300, 200, TRUE);
    // The parent moved by -100 both ways. The child follows, and so does the grandchild, which is
    // 5 further in: 11 + 5 = 16 and 21 + 5 = 26.
    EXPECT_TRUE(Same(WindowRect(child), RECT{11, 21, 61, 61}));
    EXPECT_TRUE(Same(WindowRect(grandchild), RECT{16, 26, 26, 36}));
    TheLog().entries.clear();
    MoveWindow(child, 30, 30, 50, 40, TRUE);
    // A child's WM_MOVE is relative to its parent's client area.
    for (const Entry& e : TheLog().entries)
        if (e.hwnd == child && e.msg == WM_MOVE) {
            EXPECT_EQ(e.lParam, MAKELPARAM(30, 30));
        }
    // The child's new corner is at 0 + 1 + 30 = 31 on the screen, and the grandchild keeps its
    // offset of 5.
    EXPECT_TRUE(Same(WindowRect(grandchild), RECT{36, 36, 46, 46}));
}

TEST_F(PositionTest, ZOrderBandsAndOwnedWindows) {
    HWND a = Create(WS_POPUP, 0, 0, 10, 10);
    HWND b = Create(WS_POPUP, 0, 0, 10, 10);
    HWND top = Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, WS_EX_TOPMOST);
    HWND owned = Create(WS_POPUP, 0, 0, 10, 10, a);
    // Lists the top-level windows from the top of the z-order down.
    auto order = [] {
        std::vector<HWND> out;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
        return out;
    };
    // True if x is above y. The order is read anew on each call, so it can be used after every
    // change.
    auto before = [&](HWND x, HWND y) {
        auto o = order();
        return std::find(o.begin(), o.end(), x) < std::find(o.begin(), o.end(), y);
    };
    // The owned window was made later, but a topmost window stays above it.
    EXPECT_TRUE(before(top, owned));
    // HWND_TOP stays beneath the topmost band; the owned window comes along above its owner.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(before(top, a));
    EXPECT_TRUE(before(owned, a));
    EXPECT_TRUE(before(a, b));
    // Sending the owner to the bottom must not leave it above the window that it owns.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(before(b, a));
    EXPECT_TRUE(before(owned, a));
    SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(order().front(), b);
    // Leaving the topmost band clears the style and puts b below the window that is still topmost.
    SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(before(top, b));
    // An owned window cannot go below its owner.
    SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(before(owned, a));
    // A flag bit outside the SWP_ set makes the call fail.
    EXPECT_FALSE(SetWindowPos(a, nullptr, 0, 0, 0, 0, 0x10000000));
}

TEST_F(PositionTest, ShowWindowReturnsThePreviousVisibilityAndSendsShowWindow) {
    HWND w = Create(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    TheLog().entries.clear();
    // The result tells whether the window was visible before the call, not whether the call
    // worked.
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(TheLog().Messages(w), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    // The window is already visible, so the answer is TRUE. Unlike SW_SHOWNA, this command
    // activates it.
    EXPECT_TRUE(ShowWindow(w, SW_SHOW));
    EXPECT_EQ(GetActiveWindow(), w);
    TheLog().entries.clear();
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_EQ(TheLog().entries.front().msg, WM_SHOWWINDOW);
    EXPECT_EQ(TheLog().entries.front().wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));
    // 42 is not a show command.
    EXPECT_FALSE(ShowWindow(w, 42));
}

TEST_F(PositionTest, MinimiseMaximiseRestoreAndPlacement) {
    HWND w = Create(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
    ShowWindow(w, SW_SHOWNORMAL);
    TheLog().entries.clear();
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    bool sawMaxSize = false;
    // Each WM_SIZE overwrites the flag, so the last one decides.
    for (const Entry& e : TheLog().entries)
        if (e.hwnd == w && e.msg == WM_SIZE) sawMaxSize = e.wParam == SIZE_MAXIMIZED;
    EXPECT_TRUE(sawMaxSize);
    RECT r = WindowRect(w);
    // The 4-pixel frame lies beyond each edge of a 1280 by 1024 screen: 0 - 4 = -4, 1280 + 4 =
    // 1284 and 1024 + 4 = 1028.
    EXPECT_TRUE(Same(r, RECT{-4, -4, 1284, 1028}));  // the frame just outside the screen
    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    // A minimised window does not count as maximised. That it was so before is kept in the
    // placement flags checked below.
    EXPECT_FALSE(IsZoomed(w));
    WINDOWPLACEMENT p{};
    p.length = sizeof(p);
    ASSERT_TRUE(GetWindowPlacement(w, &p));
    EXPECT_EQ(p.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_EQ(p.flags, WPF_RESTORETOMAXIMIZED);
    // Maximising and minimising leave the normal position alone: 50 + 300 = 350 and 60 + 200 =
    // 260.
    EXPECT_TRUE(Same(p.rcNormalPosition, RECT{50, 60, 350, 260}));
    // The first restore goes back to the maximised state, and it takes a second to reach the
    // normal position.
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_TRUE(Same(WindowRect(w), RECT{50, 60, 350, 260}));

    // Reuses the structure filled in above, whose length is already set. The flags are cleared
    // because they still ask for a return to the maximised state.
    p.rcNormalPosition = RECT{10, 20, 110, 120};
    p.showCmd = SW_SHOWNORMAL;
    p.flags = 0;
    ASSERT_TRUE(SetWindowPlacement(w, &p));
    EXPECT_TRUE(Same(WindowRect(w), RECT{10, 20, 110, 120}));
    // The length is checked on input, so a structure without it is refused.
    p.length = 0;
    EXPECT_FALSE(SetWindowPlacement(w, &p));
}

TEST_F(PositionTest, MappingPointsBetweenWindows) {
    HWND parent = Create(WS_POPUP | WS_BORDER, 100, 50, 300, 200);
    HWND child = Create(WS_CHILD, 10, 20, 50, 40, parent, 1);
    POINT p{1, 2};
    // The child's client area starts at 100 + 1 + 10 = 111 and 50 + 1 + 20 = 71. Adding the point
    // (1, 2) gives (112, 73).
    ASSERT_TRUE(ClientToScreen(child, &p));
    EXPECT_EQ(p.x, 112);
    EXPECT_EQ(p.y, 73);
    // The parent's client area starts at (101, 51) inside its border, which leaves 112 - 101 = 11
    // and 73 - 51 = 22.
    ASSERT_TRUE(ScreenToClient(parent, &p));
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    POINT pts[2] = {{0, 0}, {5, 5}};
    // A null window stands for the screen. The result packs the distance moved, x in the low word
    // and y in the high word.
    int r = MapWindowPoints(child, nullptr, pts, 2);
    EXPECT_EQ(LOWORD(r), 111);
    EXPECT_EQ(HIWORD(r), 71);
    EXPECT_EQ(pts[1].x, 116);
    // The count of 1 maps the first point back and leaves the second. The distance is negative
    // this time, so the word has to be read as signed.
    r = MapWindowPoints(nullptr, child, pts, 1);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(r)), -111);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_FALSE(ClientToScreen(nullptr, &p));
}

TEST_F(PositionTest, NonClientHitTestParts) {
    HWND w = Create(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 0, 400, 300);
    RECT c;
    GetClientRect(w, &c);
    POINT origin{0, 0};
    // Finds where the client area starts on the screen, so that the client and scroll bar points
    // below need no fixed frame sizes.
    ClientToScreen(w, &origin);
    struct Case {
        POINT pt;
        LRESULT expected;
    };
    // The window lies at (0, 0), so these screen points are also offsets into it. Points 1 or 2
    // pixels from an edge fall on the sizing frame, and those 2 pixels past the client area fall
    // on a scroll bar. The last point is outside the window.
    const Case cases[] = {
        {{origin.x + 5, origin.y + 5}, HTCLIENT},
        {{1, 150}, HTLEFT},
        {{398, 150}, HTRIGHT},
        {{1, 1}, HTTOPLEFT},
        {{200, 298}, HTBOTTOM},
        {{200, 10}, HTCAPTION},
        {{8, 10}, HTSYSMENU},
        {{390, 10}, HTCLOSE},
        {{origin.x + c.right + 2, origin.y + 10}, HTVSCROLL},
        {{origin.x + 10, origin.y + c.bottom + 2}, HTHSCROLL},
        {{500, 500}, HTNOWHERE},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(k.pt.x, k.pt.y)), k.expected)
            << k.pt.x << "," << k.pt.y;
    HWND bordered = Create(WS_POPUP | WS_BORDER, 0, 0, 100, 100);
    // A thin border cannot be used for sizing, so the left edge answers HTBORDER and not HTLEFT.
    EXPECT_EQ(SendMessageW(bordered, WM_NCHITTEST, 0, MAKELPARAM(0, 50)), HTBORDER);
}

TEST_F(PositionTest, WindowFromPointSkipsHiddenDisabledAndTransparentWindows) {
    HWND back = Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, back, 1);
    HWND hidden = Create(WS_CHILD, 100, 100, 50, 50, back, 2);
    HWND disabled = Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, 100, 10, 50, 50, back, 3);
    HWND glass = Create(WS_CHILD | WS_VISIBLE, 10, 100, 50, 50, back, 4);
    // The fourth child is an ordinary visible window. Answering HTTRANSPARENT to the hit test is
    // what makes the search pass through it.
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == glass && msg == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    };
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), child);
    // The next three points lie in the hidden, the disabled and the transparent child in turn, and
    // each falls through to the parent.
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), back);
    EXPECT_EQ(WindowFromPoint(POINT{110, 20}), back);
    EXPECT_EQ(WindowFromPoint(POINT{20, 110}), back);
    EXPECT_EQ(WindowFromPoint(POINT{500, 500}), nullptr);
    // Unlike WindowFromPoint, this call skips nothing by itself. The CWP_ flags below choose what
    // is passed over, and then the parent is the answer.
    EXPECT_EQ(ChildWindowFromPoint(back, POINT{110, 110}), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(back, POINT{110, 110}, CWP_SKIPINVISIBLE), back);
    EXPECT_EQ(ChildWindowFromPointEx(back, POINT{110, 20}, CWP_SKIPDISABLED), back);
    EXPECT_EQ(ChildWindowFromPointEx(back, POINT{110, 20}, CWP_ALL), disabled);
    // A point outside the parent gives null, not the parent.
    EXPECT_EQ(ChildWindowFromPoint(back, POINT{300, 300}), nullptr);
}

TEST_F(PositionTest, EnableWindowSendsEnableAndTakesTheFocus) {
    HWND top = Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    ShowWindow(top, SW_SHOW);
    HWND edit = Create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top, 1);
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    TheLog().entries.clear();
    // The result tells whether the window was disabled before: FALSE here, and TRUE when it is
    // enabled again below.
    EXPECT_FALSE(EnableWindow(edit, FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    // The window gives up any mode and the focus before it hears that it is disabled.
    EXPECT_EQ(TheLog().Only({WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}),
              (std::vector<std::pair<HWND, UINT>>{{edit, WM_CANCELMODE}, {edit, WM_KILLFOCUS}, {edit, WM_ENABLE}}));
    EXPECT_FALSE(IsWindowEnabled(edit));
    // A disabled window cannot take the focus.
    EXPECT_EQ(SetFocus(edit), nullptr);
    EXPECT_TRUE(EnableWindow(edit, TRUE));
    EXPECT_TRUE(IsWindowEnabled(edit));
}

}  // namespace

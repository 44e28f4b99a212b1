// The window manager with many windows, children, timers and queued messages: records that
// must go with their window, the limit of windows, and the orders that the indexed
// structures must keep (destruction, WM_PAINT, filtered retrieval, timers).
#include "qvtest/clock.h"
#include "qvtest/limits.h"
#include "platform/win32/user/window_test_support.h"
#include "win32/scroll_bars.h"

namespace {

using namespace window_test;
using LoadTest = WindowTest;
using P = std::pair<HWND, UINT>;

TEST_F(LoadTest, ScrollBarRecordsGoWithTheirWindows) {
    const std::size_t before = qvtest::ScrollBarRecordCount();
    HWND keep = Create(WS_POPUP | WS_VSCROLL, 0, 0, 100, 100);
    // The range is 0 to 50 and the position 10. nPage is 0 and the mask leaves it out.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 50, 0, 10, 0};
    SetScrollInfo(keep, SB_VERT, &si, FALSE);
    for (int i = 0; i < 10000; ++i) {
        // Two bars make two records for each of these windows, so records that outlived them would
        // add up to 20000.
        HWND w = Create(WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100);
        SetScrollInfo(w, SB_VERT, &si, FALSE);
        SetScrollInfo(w, SB_HORZ, &si, FALSE);
        ASSERT_TRUE(DestroyWindow(w));
    }
    // The one record over the starting count is the vertical bar of keep.
    EXPECT_EQ(qvtest::ScrollBarRecordCount(), before + 1);
    // The survivor's bar is untouched by the others' going.
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(keep, SB_VERT, &got));
    EXPECT_EQ(got.nMax, 50);
    EXPECT_EQ(got.nPos, 10);
    DestroyWindow(keep);
    EXPECT_EQ(qvtest::ScrollBarRecordCount(), before);
}

TEST_F(LoadTest, AFullWindowTableRefusesCreationAndEveryHandleKeepsItsWindow) {
    // A low limit lets the loop below fill the table quickly. Creation has to fail at exactly this
    // count.
    qvtest::SetWindowLimit(200);
    std::vector<HWND> windows;
    for (;;) {
        HWND w = Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, 0, u"w");
        if (!w) break;
        // Each window stores its own index. The check further down reads it back to show that no
        // handle has come to name another window.
        SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(windows.size()));
        windows.push_back(w);
        // Ends the test if the limit is not applied, because the loop otherwise stops only when
        // Create fails.
        ASSERT_LE(windows.size(), 200u);
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_USER_HANDLES));
    EXPECT_EQ(windows.size(), 200u);
    // A refused child is not left in its parent's list.
    EXPECT_EQ(Create(WS_CHILD, 0, 0, 5, 5, windows[0], 1), nullptr);
    EXPECT_EQ(GetWindow(windows[0], GW_CHILD), nullptr);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ASSERT_TRUE(IsWindow(windows[i]));
        EXPECT_EQ(GetWindowLongPtrW(windows[i], GWLP_USERDATA), static_cast<LONG_PTR>(i));
    }
    // Freeing one makes room for one, under a handle that names only the new window.
    ASSERT_TRUE(DestroyWindow(windows[7]));
    HWND again = Create(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(again, nullptr);
    // The freed handle value may be reused or not. If it is alive again, it must be the new
    // window.
    EXPECT_FALSE(IsWindow(windows[7]) && windows[7] != again);
    // Compares the new handle with those of the 199 survivors. Entry 7 is replaced by null, since
    // reusing that value is allowed.
    for (HWND w : windows) EXPECT_NE(w == windows[7] ? nullptr : w, again);
    // 199 survivors and the new window make 200, so the table is full again.
    EXPECT_EQ(Create(WS_POPUP, 0, 0, 10, 10), nullptr);
}

TEST_F(LoadTest, OwnedWindowsAreDestroyedInZOrderAndForgetADeadOwner) {
    HWND owner = Create(WS_OVERLAPPED, 0, 0, 100, 100);
    HWND a = Create(WS_POPUP, 0, 0, 10, 10, owner);
    HWND b = Create(WS_POPUP, 0, 0, 10, 10, owner);
    HWND c = Create(WS_POPUP, 0, 0, 10, 10);
    // Window c starts without an owner and gets one here, so ownership set after creation is
    // covered along with ownership set by Create.
    SetWindowLongPtrW(c, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // a above b and c
    HWND other = Create(WS_POPUP, 0, 0, 10, 10, owner);
    SetWindowLongPtrW(other, GWLP_HWNDPARENT, 0);  // owned no more
    std::vector<HWND> order;
    // The expected order is read from the real z-order, starting at its top. It has to be
    // collected before the owner is destroyed, when these handles can still be walked.
    for (HWND h = GetWindow(owner, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == a || h == b || h == c) order.push_back(h);
    TheLog().entries.clear();
    ASSERT_TRUE(DestroyWindow(owner));
    std::vector<P> expected;
    // An owned window gets both of its messages before the next one begins, and the owner's two
    // come last.
    for (HWND h : order) expected.insert(expected.end(), {{h, WM_DESTROY}, {h, WM_NCDESTROY}});
    expected.insert(expected.end(), {{owner, WM_DESTROY}, {owner, WM_NCDESTROY}});
    EXPECT_EQ(TheLog().Only({WM_DESTROY, WM_NCDESTROY}), expected);
    // The window released from its owner survives it and reports no owner.
    EXPECT_TRUE(IsWindow(other));
    EXPECT_EQ(GetWindow(other, GW_OWNER), nullptr);
}

TEST_F(LoadTest, ManyChildrenGoInZOrderAndChildrenMadeDuringDestructionGoToo) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    std::vector<HWND> children;
    for (int i = 0; i < 300; ++i) children.push_back(Create(WS_CHILD, 0, 0, 5, 5, parent, i + 1));
    HWND late = nullptr;
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Adds a child while the parent is already being destroyed, at the eleventh child's
        // WM_DESTROY. Destruction that walked a list copied at the start would leave this child
        // behind.
        if (h == children[10] && msg == WM_DESTROY) late = Create(WS_CHILD, 0, 0, 5, 5, parent, 999);
        return std::nullopt;
    };
    TheLog().entries.clear();
    ASSERT_TRUE(DestroyWindow(parent));
    // WM_NCDESTROY is the last message a window gets, so its order in the log shows the order in
    // which the windows were finished.
    std::vector<HWND> nc;
    for (const P& p : TheLog().Only({WM_NCDESTROY})) nc.push_back(p.first);
    // Shows that the hook really ran, as the handle is part of the expected list.
    ASSERT_NE(late, nullptr);
    std::vector<HWND> expected = children;
    expected.push_back(late);
    expected.push_back(parent);
    // The 300 children go in the order they were made, then the late one, and the parent last.
    EXPECT_EQ(nc, expected);
    EXPECT_FALSE(IsWindow(late));
}

TEST_F(LoadTest, PaintGoesToWindowsInZOrderParentsBeforeChildren) {
    HWND back = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND front = Create(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);  // made later: on top
    HWND child = Create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, front, 1);
    HWND hidden = Create(WS_POPUP, 400, 0, 100, 100);
    HWND hiddenChild = Create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hidden, 1);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // The queue has been worked off, so the paints come from these calls. They are made in the
    // order child, back, front, which differs from the order expected, so the result cannot merely
    // repeat the order of invalidation.
    InvalidateRect(child, nullptr, FALSE);
    InvalidateRect(back, nullptr, FALSE);
    InvalidateRect(front, nullptr, FALSE);
    InvalidateRect(hiddenChild, nullptr, FALSE);  // its parent is hidden: no WM_PAINT
    std::vector<HWND> painted;
    while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        painted.push_back(m.hwnd);
        ValidateRect(m.hwnd, nullptr);
        // WM_PAINT is produced for as long as an update region remains, so the bound stops the
        // loop if validating does not remove it.
        ASSERT_LE(painted.size(), 5u);
    }
    EXPECT_EQ(painted, (std::vector<HWND>{front, child, back}));
    // Showing the parent lets the child's update region be painted.
    ShowWindow(hidden, SW_SHOWNA);
    // Removes the parent's own update region, which leaves the child's as the one to be painted.
    ValidateRect(hidden, nullptr);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(m.hwnd, hiddenChild);
    // A filter takes the window's own subtree only.
    InvalidateRect(back, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    ValidateRect(hiddenChild, nullptr);
    // Front is higher in the z-order and its child has an update region too, but the filter must
    // pass over both.
    ASSERT_TRUE(PeekMessageW(&m, back, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, back);
    // Front itself has nothing to paint, so the search goes on to its child.
    ASSERT_TRUE(PeekMessageW(&m, front, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, child);
    // Raising a window puts it first, and a child made between others takes its place.
    ValidateRect(back, nullptr);
    ValidateRect(child, nullptr);
    HWND second = Create(WS_CHILD | WS_VISIBLE, 60, 0, 20, 20, front, 2);
    // Puts second above child, which was made before it. Raising back then reverses the two
    // top-level windows as well.
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message != WM_PAINT) DispatchMessageW(&m);
        else ValidateRect(m.hwnd, nullptr);
    // Invalidated from the lowest to the highest, the reverse of the order in which the paints
    // must come.
    InvalidateRect(child, nullptr, FALSE);
    InvalidateRect(second, nullptr, FALSE);
    InvalidateRect(front, nullptr, FALSE);
    InvalidateRect(back, nullptr, FALSE);
    painted.clear();
    while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        painted.push_back(m.hwnd);
        ValidateRect(m.hwnd, nullptr);
        ASSERT_LE(painted.size(), 5u);
    }
    EXPECT_EQ(painted, (std::vector<HWND>{back, front, second, child}));
}

TEST_F(LoadTest, RetrievalFilteredToAWindowTakesItsSubtreeInPostingOrder) {
    HWND a = Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = Create(WS_CHILD, 0, 0, 10, 10, a, 1);
    HWND grandchild = Create(WS_CHILD, 0, 0, 5, 5, child, 1);
    HWND b = Create(WS_POPUP, 0, 0, 100, 100);
    HWND owned = Create(WS_POPUP, 0, 0, 10, 10, a);  // owned, not a descendant
    // These lie in the queue ahead of the messages for the filtered window, so retrieval has to
    // step over all 1000.
    for (int i = 0; i < 1000; ++i) PostMessageW(b, WM_USER, static_cast<WPARAM>(i), 0);
    // The wParam values 1 to 5 number these messages in posting order, which lets the results be
    // read as a plain list.
    PostMessageW(grandchild, WM_USER + 1, 1, 0);
    PostMessageW(owned, WM_USER + 1, 2, 0);
    PostMessageW(nullptr, WM_USER + 1, 3, 0);
    PostMessageW(a, WM_USER + 2, 4, 0);
    PostMessageW(child, WM_USER + 1, 5, 0);
    MSG m;
    std::vector<WPARAM> got;
    while (PeekMessageW(&m, a, WM_USER + 1, WM_USER + 2, PM_REMOVE)) got.push_back(m.wParam);
    // 1, 4 and 5 went to the grandchild, the window itself and the child. 2 belongs to an owned
    // window and 3 to no window, so both stay in the queue.
    EXPECT_EQ(got, (std::vector<WPARAM>{1, 4, 5}));
    // The handle value -1 asks for messages posted to the thread with no window, which picks out
    // number 3.
    ASSERT_TRUE(PeekMessageW(&m, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
    // Unfiltered, what is left comes in posting order.
    got.clear();
    // Takes a sample of the 1000 messages, one in 250, and the one left for the owned window. That
    // one was posted later, so it ends the list.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_USER + 1 || m.wParam % 250 == 0) got.push_back(m.wParam);
    EXPECT_EQ(got, (std::vector<WPARAM>{0, 250, 500, 750, 2}));
}

TEST_F(LoadTest, TimersDueTogetherFireInTheOrderTheyWereMade) {
    qvtest::InstallManualClock(1000);
    HWND a = Create(WS_POPUP, 0, 0, 10, 10);
    HWND b = Create(WS_POPUP, 0, 0, 10, 10);
    // Odd timers go to a and even ones to b. The clock stands still meanwhile, so all 500 fall due
    // at 1100.
    for (UINT_PTR id = 1; id <= 500; ++id) SetTimer(id % 2 ? a : b, id, 100, nullptr);
    SetTimer(a, 1, 100, nullptr);  // set again: restarted, keeps its place among equals
    // Due at 1050 instead of 1100, so it must come before timer 1 although it was made later.
    SetTimer(b, 2, 50, nullptr);   // due first
    qvtest::AdvanceClock(100);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(P(m.hwnd, static_cast<UINT>(m.wParam)), P(b, 2));
    // The clock does not move during the loop, so a timer that was retrieved is not due again and
    // the loop ends.
    std::vector<UINT_PTR> ids;
    while (PeekMessageW(&m, a, WM_TIMER, WM_TIMER, PM_REMOVE)) ids.push_back(m.wParam);
    ASSERT_EQ(ids.size(), 250u);
    // Timer 1 is still first although it was set again. The odd ids follow in order, up to 2 * 249
    // + 1 = 499.
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], 2 * i + 1);
    // Killing some and destroying a window leaves only the rest.
    for (UINT_PTR id = 4; id <= 500; id += 2) ASSERT_TRUE(KillTimer(b, id));
    EXPECT_FALSE(KillTimer(b, 4));
    // The 250 timers of a are not killed one by one. They must go with their window.
    DestroyWindow(a);
    qvtest::AdvanceClock(100);
    ids.clear();
    while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) ids.push_back(m.wParam);
    // The 50 ms timer falls due more than once within 100 ms, yet gives a single message.
    EXPECT_EQ(ids, (std::vector<UINT_PTR>{2}));
}

}  // namespace

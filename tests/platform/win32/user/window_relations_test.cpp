// SetParent and EnumChildWindows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/user/window_test_support.h"
#include "win32/window_relations.h"

namespace {

using window_test::WindowTest;

// Moves windows between parents and walks their descendants, reading the results back through
// ordinary window queries. Each test builds its own small tree through the parent argument of
// Create. The walks share one callback, which receives an EnumState through the LPARAM, records
// each visit and can alter the tree or stop the walk, so the state's fields decide what a walk
// tests.
class WindowRelationsTest : public WindowTest {};

RECT ScreenRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

TEST_F(WindowRelationsTest, SetParentKeepsThePositionRelativeToTheNewClientAreaAndTheStyles) {
    HWND a = Create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
    HWND b = Create(WS_POPUP | WS_VISIBLE, 500, 400, 300, 200);
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, a, 7);
    HWND grandchild = Create(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, child);
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);

    EXPECT_EQ(SetParent(child, b), a);
    EXPECT_EQ(GetParent(child), b);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE), style);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    RECT r = ScreenRect(child);
    // The child keeps its offset (10, 20), now counted from b at (500, 400). The popups have no
    // border, so client and window origins coincide.
    EXPECT_EQ(r.left, 510);
    EXPECT_EQ(r.top, 420);
    EXPECT_EQ(r.right - r.left, 50);
    // The descendants move with it.
    RECT g = ScreenRect(grandchild);
    EXPECT_EQ(g.left, 515);
    EXPECT_EQ(g.top, 425);
    // The control id travels with the child, and the lookup follows the current parent.
    EXPECT_EQ(GetDlgItem(b, 7), child);
    EXPECT_EQ(GetDlgItem(a, 7), nullptr);
}

TEST_F(WindowRelationsTest, SetParentAnswersTheDesktopForATopLevelWindowAndRefusesLoops) {
    HWND top = Create(WS_POPUP, 0, 0, 100, 100);
    HWND other = Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = Create(WS_CHILD, 0, 0, 10, 10, top);
    EXPECT_EQ(SetParent(top, other), GetDesktopWindow());
    EXPECT_EQ(SetParent(top, nullptr), other);
    EXPECT_EQ(GetParent(top), nullptr);  // top-level (WS_POPUP) again

    SetLastError(0);
    // Accepting this would make top its own ancestor, since child lies beneath it.
    EXPECT_EQ(SetParent(top, child), nullptr);  // its own descendant
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SetParent(top, top), nullptr);
    EXPECT_EQ(SetParent(reinterpret_cast<HWND>(0x1234), top), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The defaults leave a walk undisturbed: null handles change nothing, and 1000 is more than these
// trees hold. The object must live until EnumChildWindows returns.
struct EnumState {
    std::vector<HWND> seen;
    HWND destroyOnFirst = nullptr;
    HWND createUnder = nullptr;
    std::size_t stopAfter = 1000;
};

BOOL Collect(HWND h, LPARAM p) {
    auto* s = reinterpret_cast<EnumState*>(p);
    s->seen.push_back(h);
    // The handle was just pushed, so a size of 1 means the first visit. That is a, with a2 and b
    // still ahead, so both changes happen before the walk gets there.
    if (s->seen.size() == 1 && s->destroyOnFirst) DestroyWindow(s->destroyOnFirst);
    if (s->seen.size() == 1 && s->createUnder)
        CreateWindowExW(0, window_test::kClass, u"", WS_CHILD, 0, 0, 1, 1, s->createUnder, nullptr, nullptr, nullptr);
    // Returning FALSE ends the walk: with a limit of 2 the second visit returns FALSE, leaving a
    // and a1.
    return s->seen.size() < s->stopAfter;
}

TEST_F(WindowRelationsTest, EnumChildWindowsVisitsAllDescendantsDepthFirstOverASnapshot) {
    HWND top = Create(WS_POPUP, 0, 0, 100, 100);
    HWND a = Create(WS_CHILD, 0, 0, 10, 10, top);
    HWND a1 = Create(WS_CHILD, 0, 0, 10, 10, a);
    HWND a2 = Create(WS_CHILD, 0, 0, 10, 10, a);
    HWND b = Create(WS_CHILD, 0, 0, 10, 10, top);
    HWND b1 = Create(WS_CHILD, 0, 0, 10, 10, b);

    EnumState all;
    EXPECT_TRUE(EnumChildWindows(top, &Collect, reinterpret_cast<LPARAM>(&all)));
    // A parent comes before its children and siblings come in creation order; top itself is not
    // visited.
    EXPECT_EQ(all.seen, (std::vector<HWND>{a, a1, a2, b, b1}));

    // A window destroyed during the walk is skipped; one made during it is not visited.
    EnumState changing;
    changing.destroyOnFirst = a2;
    changing.createUnder = b;
    EnumChildWindows(top, &Collect, reinterpret_cast<LPARAM>(&changing));
    EXPECT_EQ(changing.seen, (std::vector<HWND>{a, a1, b, b1}));

    EnumState stopping;
    stopping.stopAfter = 2;
    EnumChildWindows(top, &Collect, reinterpret_cast<LPARAM>(&stopping));
    EXPECT_EQ(stopping.seen, (std::vector<HWND>{a, a1}));

    EnumState none;
    EnumChildWindows(b1, &Collect, reinterpret_cast<LPARAM>(&none));
    EXPECT_TRUE(none.seen.empty());
    EXPECT_FALSE(EnumChildWindows(top, nullptr, 0));
}

}  // namespace

// EnumChildWindows: every descendant, depth first, until the callback says stop; windows
// destroyed during the walk are skipped.
#include <gtest/gtest.h>

#include <vector>

#include "support/platform_test.h"
#include "win32/window_relations.h"
#include "win32/user.h"

namespace {

// Small window trees are walked with EnumChildWindows, and the handles visited are compared with
// the expected list. The state of a walk travels in a Walk behind the LPARAM: Visit appends to it,
// and its fields decide when the walk ends and which window dies on the way.
class EnumChildWindowsTest : public PlatformTest {
protected:
    HWND Make(HWND parent) {
        return CreateWindowExW(0, u"Static", u"", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0, 10, 10, parent,
                               nullptr, nullptr, nullptr);
    }
    struct Walk {
        std::vector<HWND> seen;
        std::size_t stopAfter = 1000;
        HWND destroyOnFirst = nullptr;
    };
    static BOOL Visit(HWND hwnd, LPARAM lParam) {
        auto* walk = reinterpret_cast<Walk*>(lParam);
        // Must come before the push, as the empty list is what marks the first visit.
        if (walk->seen.empty() && walk->destroyOnFirst) DestroyWindow(walk->destroyOnFirst);
        walk->seen.push_back(hwnd);
        // With stopAfter 2 the first visit gives 1 < 2 and goes on, the second gives 2 < 2 and
        // ends the walk.
        return walk->seen.size() < walk->stopAfter;
    }
};

TEST_F(EnumChildWindowsTest, VisitsDescendantsDepthFirstAndStopsWhenTold) {
    HWND top = Make(nullptr);
    HWND a = Make(top);
    HWND a1 = Make(a);
    HWND a11 = Make(a1);
    HWND b = Make(top);
    Walk all;
    EXPECT_TRUE(EnumChildWindows(top, &Visit, reinterpret_cast<LPARAM>(&all)));
    EXPECT_EQ(all.seen, (std::vector<HWND>{a, a1, a11, b}));
    Walk two;
    two.stopAfter = 2;
    EnumChildWindows(top, &Visit, reinterpret_cast<LPARAM>(&two));
    EXPECT_EQ(two.seen, (std::vector<HWND>{a, a1}));
    Walk destroying;
    destroying.destroyOnFirst = a1;  // takes its child with it
    EnumChildWindows(top, &Visit, reinterpret_cast<LPARAM>(&destroying));
    EXPECT_EQ(destroying.seen, (std::vector<HWND>{a, b}));
    // a1 died in the walk above, so this handle is stale. Visit must not run here: the LPARAM of 0
    // would be a null Walk.
    EXPECT_FALSE(EnumChildWindows(a1, &Visit, 0));
    EXPECT_FALSE(EnumChildWindows(top, nullptr, 0));
}

}  // namespace

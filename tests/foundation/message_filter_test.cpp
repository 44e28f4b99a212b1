// Message filter chains: order, consumption, results, removal in every order, procedures
// installed between filters, and windows destroyed under their filters.
#include "foundation/message_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "support/platform_test.h"
#include "win32/user.h"

namespace {

constexpr UINT kProbe = WM_USER + 9;
std::vector<std::string> g_seen;

LRESULT BaseProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kProbe) {
        g_seen.push_back("window");
        return 42;
    }
    return DefWindowProcW(h, m, w, l);
}

class Recorder : public QV_CMessageFilter {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    ~Recorder() = default;
    LRESULT consume = 0;
    LRESULT after = 0;
    using QV_CMessageFilter::Lookup;

protected:
    LRESULT OnMessage(UINT m, WPARAM, LPARAM) override {
        if (m != kProbe) return 0;
        g_seen.push_back(name_ + ".on");
        return consume;
    }
    LRESULT AfterMessage(UINT m, WPARAM, LPARAM) override {
        if (m != kProbe) return 0;
        g_seen.push_back(name_ + ".after");
        return after;
    }

private:
    std::string name_;
};

using Seen = std::vector<std::string>;

class MessageFilterTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_seen.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &BaseProc;
        wc.lpszClassName = u"QvFilterBase";
        ASSERT_NE(RegisterClassW(&wc), 0);
        hwnd = CreateWindowExW(0, u"QvFilterBase", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    LRESULT Probe() {
        g_seen.clear();
        return SendMessageW(hwnd, kProbe, 0, 0);
    }
    LONG_PTR Proc() const { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }
    bool HasChain() const { return Recorder::Lookup(hwnd, nullptr) != FALSE; }

    HWND hwnd = nullptr;
};

TEST_F(MessageFilterTest, NewestFilterSeesMessagesFirstBeforeAndAfterTheWindow) {
    Recorder a("a"), b("b");
    EXPECT_FALSE(a.IsHooked());
    a.ListenTo(hwnd);
    b.ListenTo(hwnd);
    EXPECT_TRUE(a.IsHooked());
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"b.on", "a.on", "window", "b.after", "a.after"}));
}

TEST_F(MessageFilterTest, ConsumingAndAfterResults) {
    Recorder a("a"), b("b");
    a.ListenTo(hwnd);
    b.ListenTo(hwnd);
    b.consume = 5;
    EXPECT_EQ(Probe(), 5);
    EXPECT_EQ(g_seen, (Seen{"b.on"}));
    b.consume = 0;
    a.consume = 6;
    EXPECT_EQ(Probe(), 6);
    EXPECT_EQ(g_seen, (Seen{"b.on", "a.on"}));
    a.consume = 0;
    b.after = 99;
    EXPECT_EQ(Probe(), 1);  // any nonzero AfterMessage makes the result 1 and ends the pass
    EXPECT_EQ(g_seen, (Seen{"b.on", "a.on", "window", "b.after"}));
}

// Removing three filters A, B, C (added in that order) in each of the six orders: the
// remaining filters keep their order, the window is reached once, and the last removal gives
// the window its own procedure back and takes the chain out of the map.
class RemovalOrder : public MessageFilterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RemovalOrder, LeavesAWorkingChainAtEveryStep) {
    const LONG_PTR own = Proc();
    Recorder a("a"), b("b"), c("c");
    a.ListenTo(hwnd);
    b.ListenTo(hwnd);
    c.ListenTo(hwnd);
    std::string present = "cba";
    for (char gone : GetParam()) {
        Recorder& f = gone == 'a' ? a : gone == 'b' ? b : c;
        f.StopListening();
        EXPECT_FALSE(f.IsHooked());
        present.erase(present.find(gone), 1);
        Seen expected;
        for (char p : present) expected.push_back(std::string(1, p) + ".on");
        expected.push_back("window");
        for (char p : present) expected.push_back(std::string(1, p) + ".after");
        EXPECT_EQ(Probe(), 42);
        EXPECT_EQ(g_seen, expected) << "after removing " << gone;
    }
    EXPECT_EQ(Proc(), own);
    EXPECT_FALSE(HasChain());
}

INSTANTIATE_TEST_SUITE_P(AllOrders, RemovalOrder, ::testing::Values("abc", "acb", "bac", "bca", "cab", "cba"));

TEST_F(MessageFilterTest, StoppingTwiceOrWithoutListeningChangesNothing) {
    Recorder a("a"), b("b");
    a.StopListening();
    EXPECT_FALSE(a.IsHooked());
    a.ListenTo(hwnd);
    b.ListenTo(hwnd);
    b.StopListening();
    b.StopListening();
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"a.on", "window", "a.after"}));
}

// A framework object subclassing the window between two filters is reached once per
// message whichever leaves first.
class CProbeWnd : public CWnd {
public:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == kProbe) g_seen.push_back("object");
        return CWnd::WindowProc(m, w, l);
    }
};

class BetweenOrder : public MessageFilterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BetweenOrder, FrameworkSubclassBetweenFilters) {
    const LONG_PTR own = Proc();
    Recorder a("a"), b("b");
    CProbeWnd object;
    a.ListenTo(hwnd);
    ASSERT_TRUE(object.SubclassWindow(hwnd));
    b.ListenTo(hwnd);
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"b.on", "object", "a.on", "window", "a.after", "b.after"}));
    std::string present = GetParam();
    for (char gone : GetParam()) {
        if (gone == 'a') a.StopListening();
        if (gone == 'b') b.StopListening();
        if (gone == 'o') object.UnsubclassWindow();
        present.erase(0, 1);
        Seen expected;
        if (present.find('b') != std::string::npos) expected.push_back("b.on");
        if (present.find('o') != std::string::npos) expected.push_back("object");
        if (present.find('a') != std::string::npos) expected.push_back("a.on");
        expected.push_back("window");
        if (present.find('a') != std::string::npos) expected.push_back("a.after");
        if (present.find('b') != std::string::npos) expected.push_back("b.after");
        EXPECT_EQ(Probe(), 42);
        EXPECT_EQ(g_seen, expected) << "after removing " << gone;
    }
    // An object that left while filter B stood above it stays in the chain as a pass-through.
    if (GetParam().find('b') < GetParam().find('o')) {
        EXPECT_EQ(Proc(), own);
    }
}

INSTANTIATE_TEST_SUITE_P(AllOrders, BetweenOrder, ::testing::Values("abo", "aob", "bao", "boa", "oab", "oba"));

// A procedure installed after a filter stays when the filter leaves, and messages it passes
// on still reach the procedure the filter saved.
LRESULT (*g_foreignSaved)(HWND, UINT, WPARAM, LPARAM) = nullptr;
LRESULT ForeignProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kProbe) g_seen.push_back("foreign");
    return CallWindowProcW(g_foreignSaved, h, m, w, l);
}

TEST_F(MessageFilterTest, StopListeningNeverCutsOutALaterProcedure) {
    Recorder a("a");
    a.ListenTo(hwnd);
    g_foreignSaved =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
    a.StopListening();
    EXPECT_EQ(Proc(), reinterpret_cast<LONG_PTR>(&ForeignProc));
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"foreign", "window"}));
    // A new filter on top of it works too.
    Recorder b("b");
    b.ListenTo(hwnd);
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"b.on", "foreign", "window", "b.after"}));
}

TEST_F(MessageFilterTest, ADestroyedWindowsChainLeavesTheMap) {
    Recorder a("a"), b("b");
    a.ListenTo(hwnd);
    b.ListenTo(hwnd);
    DestroyWindow(hwnd);
    EXPECT_FALSE(HasChain());
    EXPECT_FALSE(a.IsHooked());
    EXPECT_FALSE(b.IsHooked());
    b.StopListening();  // harmless afterwards
    // A new window that happens to get a handle's place starts without a chain.
    HWND other = CreateWindowExW(0, u"QvFilterBase", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(Recorder::Lookup(other, nullptr));
}

TEST_F(MessageFilterTest, CopiesStandInNoChain) {
    Recorder a("a");
    a.ListenTo(hwnd);
    Recorder copy(a);
    EXPECT_TRUE(copy.IsHooked());
    copy.StopListening();  // not in the chain: only forgets
    EXPECT_FALSE(copy.IsHooked());
    EXPECT_EQ(Probe(), 42);
    EXPECT_EQ(g_seen, (Seen{"a.on", "window", "a.after"}));
}

}  // namespace

// A framework object in a chain of subclass procedures: procedures installed before it
// (below) and after it (above), the object leaving in every order, each procedure reached
// once per message.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "support/platform_test.h"

namespace {

// Every test begins with one window whose messages pass through four procedures: above, object,
// below, base. Each notes its name in g_seen for the probe message and for WM_NCDESTROY, then
// hands the message to the next, so the list shows both the order and any procedure skipped or
// reached twice. The tests then take the object or the top procedure out, or destroy the window,
// and compare the list. The saved pointers are globals that SetUp fills anew for each test.
constexpr UINT kProbe = WM_USER + 5;
std::vector<std::string> g_seen;
WNDPROC g_belowSaved = nullptr;
WNDPROC g_aboveSaved = nullptr;

// Ends the chain: it answers the probe with 7 and leaves other messages to DefWindowProcW.
LRESULT BaseProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kProbe || m == WM_NCDESTROY) g_seen.push_back("base");
    return m == kProbe ? 7 : DefWindowProcW(h, m, w, l);
}
LRESULT BelowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kProbe || m == WM_NCDESTROY) g_seen.push_back("below");
    return CallWindowProcW(g_belowSaved, h, m, w, l);
}
LRESULT AboveProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kProbe || m == WM_NCDESTROY) g_seen.push_back("above");
    return CallWindowProcW(g_aboveSaved, h, m, w, l);
}

class CProbeWnd : public CWnd {
public:
    // Notes the message before the base call, because that call passes it on to the procedures
    // below; noting it afterwards would reverse the order.
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == kProbe || m == WM_NCDESTROY) g_seen.push_back("object");
        return CWnd::WindowProc(m, w, l);
    }
};

class SubclassChainTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_seen.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &BaseProc;
        wc.lpszClassName = u"QvChainBase";
        ASSERT_NE(RegisterClassW(&wc), 0);
        hwnd = CreateWindowExW(0, u"QvChainBase", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // The order of installation makes the chain: each step saves the procedure then on top, so
        // BelowProc must go in before the object and AboveProc after it.
        g_belowSaved =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BelowProc)));
        ASSERT_TRUE(object.SubclassWindow(hwnd));
        g_aboveSaved =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AboveProc)));
    }
    void TearDown() override {
        // The destruction tests have already destroyed the window by now.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        PlatformTest::TearDown();
    }
    std::vector<std::string> Probe() {
        g_seen.clear();
        // The 7 comes from BaseProc, so it also proves that the result travels back up through
        // every procedure.
        EXPECT_EQ(SendMessageW(hwnd, kProbe, 0, 0), 7);
        return g_seen;
    }
    // A foreign subclass leaves as such code does: only while it is on top.
    void RemoveAbove() {
        // Writing the saved procedure back while another was on top would drop that one from the
        // chain.
        ASSERT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AboveProc));
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_aboveSaved));
    }

    HWND hwnd = nullptr;
    CProbeWnd object;
};

using Seen = std::vector<std::string>;

TEST_F(SubclassChainTest, EveryProcedureIsReachedOncePerMessage) {
    EXPECT_EQ(Probe(), (Seen{"above", "object", "below", "base"}));
}

TEST_F(SubclassChainTest, ObjectLeavingBeneathAForeignSubclassIsCutOutOfTheChain) {
    EXPECT_EQ(object.UnsubclassWindow(), hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // The procedure above stays, and what the object had saved is still reached.
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AboveProc));
    EXPECT_EQ(Probe(), (Seen{"above", "below", "base"}));
    // This puts back the procedure saved while the object was still attached. It must go on
    // forwarding after the object has left, or the next probe would not reach below and base.
    RemoveAbove();
    EXPECT_EQ(Probe(), (Seen{"below", "base"}));
}

TEST_F(SubclassChainTest, ObjectLeavingOnTopRestoresTheProcedureBelowIt) {
    // With AboveProc gone the object's procedure is on top, so leaving can simply put BelowProc
    // back.
    RemoveAbove();
    EXPECT_EQ(Probe(), (Seen{"object", "below", "base"}));
    object.UnsubclassWindow();
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BelowProc));
    EXPECT_EQ(Probe(), (Seen{"below", "base"}));
}

TEST_F(SubclassChainTest, DestructionReachesEveryProcedureOnceAndDetachesTheObject) {
    // Clears the list so that it holds just what the destruction adds, one WM_NCDESTROY entry for
    // each procedure.
    g_seen.clear();
    DestroyWindow(hwnd);
    EXPECT_EQ(g_seen, (Seen{"above", "object", "below", "base"}));
    EXPECT_EQ(object.GetSafeHwnd(), nullptr);
}

TEST_F(SubclassChainTest, DestructionAfterTheObjectWasCutOutStillReachesTheProceduresBelow) {
    // AboveProc is still installed here, so the destruction message has to pass the place the
    // object left.
    object.UnsubclassWindow();
    g_seen.clear();
    DestroyWindow(hwnd);
    EXPECT_EQ(g_seen, (Seen{"above", "below", "base"}));
}

}  // namespace

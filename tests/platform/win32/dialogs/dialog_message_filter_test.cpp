// The message filter: the dialog manager offers a dialog's input to the thread's
// WH_MSGFILTER hooks (MSGF_DIALOGBOX) before handling it, in its own modal loop and in
// IsDialogMessageW for a modeless dialog; a hook answering non-zero keeps the message.
#include <gtest/gtest.h>

#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/input.h"
#include "win32/hooks.h"
#include "win32/virtual_keys.h"

namespace {

using namespace dialog_test;

constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Copies the fields of one hook call, because the MSG behind lParam need not outlive the call.
struct Seen {
    int code;
    UINT message;
    WPARAM key;
};
// Hook procedures are plain functions without a context argument, so they share their state with
// the tests through globals.
std::vector<Seen> g_seen;
WPARAM g_keep = 0;  // the key the filter keeps

// Records the message before deciding, so a kept key is seen too. Returning 1 keeps a matching key
// press from the dialog; everything else goes on to the next hook, whose answer is passed back.
LRESULT Filter(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    g_seen.push_back({code, msg->message, msg->wParam});
    if (msg->message == WM_KEYDOWN && msg->wParam == g_keep) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int g_cbtCalls = 0;
LRESULT Cbt(int code, WPARAM wParam, LPARAM lParam) {
    ++g_cbtCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

Template TwoEdits() {
    Template t;
    t.items = {
        {kTab, 10, {}, kEdit, u"a"},
        {kTab, 11, {}, kEdit, u"b"},
        {kTab | 1, IDOK, kPushClass, 0, u"OK"},
        {kTab, IDCANCEL, kPushClass, 0, u"Cancel"},
    };
    return t;
}

class MessageFilterTest : public DialogTest {
protected:
    // The globals survive from one test to the next, so they are reset before the hook can record
    // anything.
    void SetUp() override {
        DialogTest::SetUp();
        g_seen.clear();
        g_keep = 0;
        g_cbtCalls = 0;
        hook = SetWindowsHookExW(WH_MSGFILTER, &Filter, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }
    // Counts only key presses offered under the dialog code; a key release or another filter code
    // does not match.
    bool SawKey(WPARAM key) const {
        for (const Seen& s : g_seen)
            if (s.code == MSGF_DIALOGBOX && s.message == WM_KEYDOWN && s.key == key) return true;
        return false;
    }
    HHOOK hook = nullptr;
};

TEST_F(MessageFilterTest, AModelessDialogsInputIsOfferedAndAKeptKeyIsNotHandled) {
    ASSERT_NE(SetWindowsHookExW(WH_CBT, &Cbt, nullptr, GetCurrentThreadId()), nullptr);
    recorder.endOnCommand = false;
    HWND dlg = Create(TwoEdits());
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    // Creating and showing the dialog may call the CBT hook, so the count is taken afterwards and
    // compared at the end.
    const int cbtAfterCreation = g_cbtCalls;
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 10));

    g_keep = VK_TAB;
    qvtest::PressKey(VK_TAB);
    Pump(dlg);
    EXPECT_TRUE(SawKey(VK_TAB));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10)) << "the filter kept the Tab";

    // The same Tab without the filter must now reach control 11, which proves that the hook alone
    // held the focus back.
    ASSERT_TRUE(UnhookWindowsHookEx(hook));
    g_seen.clear();
    qvtest::PressKey(VK_TAB);
    Pump(dlg);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 11));
    EXPECT_EQ(g_cbtCalls, cbtAfterCreation) << "filtering is not the creation hook's business";
    DestroyWindow(dlg);
}

TEST_F(MessageFilterTest, TheModalLoopOffersItsInputToo) {
    qvtest::RespondToModalDialogs([](HWND) {
        // F1 goes first because Escape ends the loop, and a key behind it might never be offered.
        qvtest::PressKey(VK_F1);
        qvtest::PressKey(VK_ESCAPE);
    });
    std::vector<BYTE> bytes = Build(TwoEdits());
    Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), IDCANCEL);
    EXPECT_TRUE(SawKey(VK_F1));
    EXPECT_TRUE(SawKey(VK_ESCAPE));
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(MessageFilterTest, CallMsgFilterAnswersWhetherAHookKeptTheMessage) {
    // No window is involved: CallMsgFilterW hands this message directly to the hooks, with the
    // code the caller chose.
    MSG msg{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {}};
    g_keep = VK_F1;
    EXPECT_TRUE(CallMsgFilterW(&msg, MSGF_MESSAGEBOX));
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].code, MSGF_MESSAGEBOX);
    msg.wParam = VK_F2;
    EXPECT_FALSE(CallMsgFilterW(&msg, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilterW(nullptr, MSGF_DIALOGBOX));
    ASSERT_TRUE(UnhookWindowsHookEx(hook));
    // g_keep still names F1, so FALSE shows that no hook is left to answer.
    msg.wParam = VK_F1;
    EXPECT_FALSE(CallMsgFilterW(&msg, MSGF_DIALOGBOX));
}

}  // namespace

// The default look stays with the focus when WM_INITDIALOG moves the focus in a dialog not yet
// shown: the activation that follows restores that control, not the first tab stop.
#include <gtest/gtest.h>

#include "platform/win32/dialogs/dialog_test_support.h"
#include "win32/button.h"

namespace {

using namespace dialog_test;

constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

bool LooksDefault(HWND button) { return (GetWindowLongW(button, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON; }

TEST_F(DialogTest, FocusMovedInInitDialogKeepsTheDefaultLookWhenShown) {
    Template t;
    t.items = {
        {kTab, IDYES, kPushClass, 0, u"Yes"},
        {kTab, IDNO, kPushClass, 0, u"No"},
        {kTab, IDHELP, kPushClass, 0, u"Help"},
    };
    recorder.initResult = FALSE;
    recorder.hook = [](HWND dlg, UINT msg) -> INT_PTR {
        if (msg == WM_INITDIALOG)
            SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDNO)), TRUE);
        return 0;
    };
    struct Seen {
        int focus = 0;
        bool yes = true, no = false, help = true;
    } seen;
    qvtest::RespondToModalDialogs([&seen](HWND d) {
        seen = {GetDlgCtrlID(GetFocus()), LooksDefault(GetDlgItem(d, IDYES)), LooksDefault(GetDlgItem(d, IDNO)),
                LooksDefault(GetDlgItem(d, IDHELP))};
        EndDialog(d, IDCANCEL);
    });
    std::vector<BYTE> bytes = Build(t);
    Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), IDCANCEL);
    EXPECT_EQ(seen.focus, IDNO);
    EXPECT_TRUE(seen.no) << "the focused push button looks like the default";
    EXPECT_FALSE(seen.yes);
    EXPECT_FALSE(seen.help);
}

}  // namespace

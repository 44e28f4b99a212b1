// The save question run modally: its answers and codes, the icon chosen by the type, and the
// dialog fitted to the question with the whole button row moved under it.
#include "frames/dialogs/save_options_message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/library.h"
#include "qvtest/dialogs.h"
#include "qvtest/input.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/dialogs.h"
#include "win32/icons.h"
#include "win32/static_control.h"

namespace {

// The button-set part of a message-box type; the box shows its own buttons whatever it says.
constexpr UINT kYesNoCancel = 0x00000003;

// Fixture for tests that open the box modally. SetUp stops a test whose library fails to
// initialise, and drains the count of unanswered modal loops so that the zero checked in Run
// speaks for the test's own box alone.
class SaveOptionsBoxTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        qvtest::TakeUnansweredModalLoops();
    }
    // The answer has to be registered before DoModal, because DoModal does not return until the
    // box has ended. Each callback must therefore end the box itself, by a click, a key or
    // EndDialog.
    static INT_PTR Run(CDialog& box, std::function<void(HWND)> user) {
        qvtest::RespondToModalDialogs(std::move(user));
        INT_PTR result = box.DoModal();
        EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
        return result;
    }
};

// Clicks the centre of the button in screen coordinates, so the answer goes through pointer input
// and not through a WM_COMMAND handed to the dialog. A button from x 100 to x 150 is pressed at
// 125.
void ClickButton(HWND dialog, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    qvtest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The window and question rectangles are in screen coordinates, so only their sizes can be
// compared between two boxes. The button rectangles are relative to the dialog and can be compared
// directly.
struct Snapshot {
    RECT window{};
    RECT question{};
    std::map<int, RECT> buttons;
};

Snapshot Take(HWND d) {
    Snapshot s;
    ::GetWindowRect(d, &s.window);
    ::GetWindowRect(::GetDlgItem(d, IDC_SAVE_QUESTION), &s.question);
    // The whole row is recorded, Help included, so that a button left behind by a layout change
    // shows up.
    for (int id : {IDYES, IDC_SAVE_YES_TO_ALL, IDNO, IDCANCEL, IDC_SAVE_HELP}) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(d, id), &r);
        // Relative to the dialog, so that centring does not count as a move.
        s.buttons[id] = {r.left - s.window.left, r.top - s.window.top, r.right - s.window.left,
                         r.bottom - s.window.top};
    }
    return s;
}

TEST_F(SaveOptionsBoxTest, EachAnswerSetsItsResultAndCode) {
    Qv_CSaveOptionsMessageBox untouched(u"Save?", kYesNoCancel, nullptr);
    // The code has a value even before DoModal: a box that was never run answers No.
    EXPECT_EQ(untouched.GetAFReturnCode(), AF_S_SAVE_NO);

    struct Case {
        int button;
        INT_PTR result;
        LONG code;
    };
    // Yes to All writes its result as the number 3100, where the other cases reuse the button's
    // id, so this case pins the value DoModal returns. The return code is checked apart from the
    // result, since a caller may read either.
    for (Case c : {Case{IDYES, IDYES, AF_S_SAVE_YES}, Case{IDC_SAVE_YES_TO_ALL, 3100, AF_S_SAVE_YESTOALL},
                   Case{IDNO, IDNO, AF_S_SAVE_NO}, Case{IDCANCEL, IDCANCEL, AF_S_SAVE_CANCEL}}) {
        Qv_CSaveOptionsMessageBox box(u"Save the changes?", kYesNoCancel, nullptr);
        EXPECT_EQ(Run(box, [&](HWND d) { ClickButton(d, c.button); }), c.result) << c.button;
        EXPECT_EQ(box.GetAFReturnCode(), c.code) << c.button;
    }
}

TEST_F(SaveOptionsBoxTest, EscAndTheCloseBoxCancel) {
    // Esc goes through keyboard input, while the close command is posted, so the callback returns
    // before the box handles it. Both must end with the same result and code as the Cancel button.
    for (bool viaKey : {true, false}) {
        Qv_CSaveOptionsMessageBox box(u"Save?", kYesNoCancel, nullptr);
        EXPECT_EQ(Run(box, [&](HWND d) {
            if (viaKey) {
                qvtest::PressKey(VK_ESCAPE);
            } else {
                ::PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
        }), IDCANCEL);
        EXPECT_EQ(box.GetAFReturnCode(), AF_S_SAVE_CANCEL);
    }
}

TEST_F(SaveOptionsBoxTest, TheQuestionComesFromTheStringTableOrIsEmpty) {
    // Starts as a text no question has, so a callback that never ran cannot pass the first check.
    // For the second box it still holds the failure message, so an empty result proves it was read
    // again.
    CString shown = u"x";
    Qv_CSaveOptionsMessageBox box(IDS_E_FAIL, kYesNoCancel, nullptr);
    Run(box, [&](HWND d) {
        CWnd::FromHandle(::GetDlgItem(d, IDC_SAVE_QUESTION))->GetWindowText(shown);
        ::EndDialog(d, IDNO);
    });
    EXPECT_EQ(shown, CString(u"There was an unspecified failure."));

    Qv_CSaveOptionsMessageBox missing(9999u, kYesNoCancel, nullptr);
    Run(missing, [&](HWND d) {
        CWnd::FromHandle(::GetDlgItem(d, IDC_SAVE_QUESTION))->GetWindowText(shown);
        ::EndDialog(d, IDNO);
    });
    EXPECT_TRUE(shown.IsEmpty());
}

TEST_F(SaveOptionsBoxTest, TheTypeChoosesTheIcon) {
    struct Case {
        UINT type;
        LPCWSTR icon;
    };
    // The icon is a field of the type, not a set of single flags: MB_ICONEXCLAMATION is 0x30,
    // which contains the bits of both MB_ICONHAND (0x10) and MB_ICONQUESTION (0x20). Some cases
    // carry button bits and some do not, to show that these leave the choice alone. With no icon
    // bits the application icon is used.
    for (Case c : {Case{kYesNoCancel | MB_ICONEXCLAMATION, IDI_EXCLAMATION}, Case{MB_ICONHAND, IDI_HAND},
                   Case{MB_ICONQUESTION, IDI_QUESTION}, Case{MB_ICONASTERISK, IDI_ASTERISK},
                   Case{kYesNoCancel, IDI_APPLICATION}}) {
        Qv_CSaveOptionsMessageBox box(u"Save?", c.type, nullptr);
        HICON shown = nullptr;
        Run(box, [&](HWND d) {
            shown = reinterpret_cast<HICON>(::SendDlgItemMessageW(d, IDC_SAVE_ICON, STM_GETICON, 0, 0));
            ::EndDialog(d, IDNO);
        });
        // Handles can be compared because LoadIconW with a null instance returns shared system
        // icons.
        EXPECT_EQ(shown, ::LoadIconW(nullptr, c.icon)) << c.type;
    }
}

TEST_F(SaveOptionsBoxTest, AShortQuestionKeepsTheTemplateLayout) {
    Snapshot s;
    // In dialog units. MapDialogRect turns them into pixels by the dialog's font, so the
    // conversion has to happen while the window exists.
    RECT tmpl{0, 0, 282, 53}, row{0, 32, 50, 46}, text{0, 0, 185, 8};
    Qv_CSaveOptionsMessageBox box(u"Save?", kYesNoCancel, nullptr);
    Run(box, [&](HWND d) {
        s = Take(d);
        ::MapDialogRect(d, &tmpl);
        ::MapDialogRect(d, &row);
        ::MapDialogRect(d, &text);
        // A template's size describes the client area, so the caption and frame must stay out of
        // the comparison.
        RECT client{};
        ::GetClientRect(d, &client);
        EXPECT_EQ(client.right, tmpl.right);
        EXPECT_EQ(client.bottom, tmpl.bottom);
        ::EndDialog(d, IDNO);
    });
    EXPECT_EQ(s.question.right - s.question.left, text.right);
    EXPECT_EQ(s.question.bottom - s.question.top, text.bottom);
}

TEST_F(SaveOptionsBoxTest, ATwoLineQuestionMakesTheBoxTallerAndMovesTheWholeRowDown) {
    Snapshot before, after;
    TEXTMETRICW tm{};
    Qv_CSaveOptionsMessageBox plain(u"Save?", kYesNoCancel, nullptr);
    Run(plain, [&](HWND d) {
        before = Take(d);
        HWND q = ::GetDlgItem(d, IDC_SAVE_QUESTION);
        HDC dc = ::GetDC(q);
        // A fresh device context holds the system font. Without selecting the control's own font,
        // tmHeight would measure the wrong line height.
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(q, WM_GETFONT, 0, 0)));
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(q, dc);
        ::EndDialog(d, IDNO);
    });
    Qv_CSaveOptionsMessageBox twoLines(u"Save the changes to the program?\nThey are lost otherwise.", kYesNoCancel,
                                       nullptr);
    Run(twoLines, [&](HWND d) {
        after = Take(d);
        ::EndDialog(d, IDNO);
    });
    int line = tm.tmHeight;
    ASSERT_GT(line, 0);
    EXPECT_EQ(after.question.bottom - after.question.top, before.question.bottom - before.question.top + line)
        << "measured in the control's own font";
    // The box grows by half a line twice over, and integer division drops an odd pixel: a 13-pixel
    // line adds 12 to the window, while the question and the buttons still take the full 13.
    EXPECT_EQ((after.window.bottom - after.window.top) - (before.window.bottom - before.window.top), line / 2 * 2);
    EXPECT_EQ(after.window.right - after.window.left, before.window.right - before.window.left);
    for (const auto& [id, r] : before.buttons) {
        EXPECT_EQ(after.buttons[id].top, r.top + line) << id;
        EXPECT_EQ(after.buttons[id].left, r.left) << id;
    }
}

TEST_F(SaveOptionsBoxTest, AWideQuestionWidensTheBoxAndShiftsTheRowByHalfTheGrowth) {
    Snapshot before, after;
    Qv_CSaveOptionsMessageBox plain(u"Save?", kYesNoCancel, nullptr);
    Run(plain, [&](HWND d) {
        before = Take(d);
        ::EndDialog(d, IDNO);
    });
    CString wide;
    // Twelve times eleven characters give 132 without a blank, so there is no word break at which
    // the text could wrap.
    for (int i = 0; i < 12; ++i) wide += u"Wide_words_";
    Qv_CSaveOptionsMessageBox box(static_cast<LPCWSTR>(wide), kYesNoCancel, nullptr);
    Run(box, [&](HWND d) {
        after = Take(d);
        ::EndDialog(d, IDNO);
    });
    int growW = (after.question.right - after.question.left) - (before.question.right - before.question.left);
    ASSERT_GT(growW, 0);
    // The same halving as for the height: a growth of 301 widens the window by 300 and shifts the
    // buttons by 150.
    EXPECT_EQ((after.window.right - after.window.left) - (before.window.right - before.window.left), growW / 2 * 2);
    int helpShift = after.buttons[IDC_SAVE_HELP].left - before.buttons[IDC_SAVE_HELP].left;
    EXPECT_EQ(helpShift, growW / 2) << "Help moves with the row";
    EXPECT_EQ(after.buttons[IDYES].left - before.buttons[IDYES].left, growW / 2);
}

}  // namespace

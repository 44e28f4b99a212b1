// The message box run modally with scripted input: its layout, the answers, when Esc and the
// Close box may end it, the callback, context help and the prompt formatting.
#include "frames/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/library.h"
#include "qvtest/dialogs.h"
#include "qvtest/help.h"
#include "qvtest/input.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/dialogs.h"
#include "win32/menus.h"
#include "win32/static_control.h"

namespace {

// An id the tests take as having no string behind it. SetPromptText and SetTitle answer FALSE for
// it, yet the prompt's help id still follows it: 9999 + 0x30000 = 0x3270F.
constexpr UINT kMissingString = 9999;

// The help requests the application made, as (data, command).
std::vector<std::pair<DWORD_PTR, UINT>> HelpAsked() {
    std::vector<std::pair<DWORD_PTR, UINT>> out;
    for (const qvtest::HelpRequest& r : qvtest::HelpRequests()) out.push_back({r.data, r.command});
    return out;
}

// A test fills a box through Configure and passes Run a lambda that plays the user. That lambda
// executes inside DoModal, while the box's windows exist, so whatever a test wants to measure is
// copied into locals there and compared after Run has returned.
class MessageBoxTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A failure here leaves SetUp with app still null. TearDown runs even then, and resetting
        // an empty pointer does nothing.
        ASSERT_EQ(QvLibInitialize(), 0);
        app = std::make_unique<CWinApp>(u"MessageBoxTest");
        // Reading the count also clears it, so loops left over from an earlier test are not
        // charged to the first Run of this one.
        qvtest::TakeUnansweredModalLoops();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the application object goes while the platform
        // beneath it still exists.
        app.reset();
        PlatformTest::TearDown();
    }
    // Context help goes to the application's WinHelp.
    std::unique_ptr<CWinApp> app;

    // A box with short captions ("??") and the given command ids.
    static void Configure(AF_CMessageBox& box, const std::vector<UINT>& ids) {
        // Parallel arrays: the caption at index i belongs to the command id at index i, so both
        // must grow together. The same short string for every button keeps the widths at the
        // minimum.
        CUIntArray strings, commands;
        for (UINT id : ids) {
            strings.Add(IDS_UNKNOWN_OPERAND);
            commands.Add(id);
        }
        box.SetTitle(u"Title");
        // This replaces any prompt set earlier, so a test that needs its own prompt has to call
        // SetPromptText after Configure.
        box.SetPromptText(IDS_UNKNOWN_OPERAND);
        EXPECT_TRUE(box.SetButtonStringIDs(strings));
        box.SetButtonCmdIDs(commands);
    }

    // Runs the box with the responder as the user; the result and whether the loop ran out of
    // input before anything ended it.
    static INT_PTR Run(AF_CMessageBox& box, std::function<void(HWND)> user, bool* unanswered = nullptr) {
        // The responder must be in place before DoModal, which does not return until the modal
        // loop is over.
        qvtest::RespondToModalDialogs(std::move(user));
        INT_PTR result = box.DoModal();
        // Taken straight after the loop, so the count belongs to this run alone and the same box
        // can be run again.
        int left = qvtest::TakeUnansweredModalLoops();
        if (unanswered) *unanswered = left != 0;
        return result;
    }
};

// Clicks the centre of the button in screen coordinates, so the press travels through mouse input
// instead of a direct WM_COMMAND. The button has to exist: for an unknown id the rectangle stays
// zero and the click lands at the screen's corner.
void ClickButton(HWND dialog, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    qvtest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Alt has to be down while F4 is pressed for the pair to mean "close window", and it is released
// afterwards so that later input is not read as Alt combinations.
void AltF4() {
    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey(VK_F4);
    qvtest::KeyUp(VK_MENU);
}

// MapDialogRect converts in place using the dialog's font. Taking the rectangle by value lets
// callers pass a literal and keep the result.
RECT DialogUnits(HWND dialog, RECT r) {
    ::MapDialogRect(dialog, &r);
    return r;
}

TEST_F(MessageBoxTest, ShortCaptionsMakeACentredRowOfMinimumWidthButtons) {
    AF_CMessageBox box;
    Configure(box, {IDOK, IDCANCEL, IDHELP});
    std::vector<RECT> buttons;
    RECT client{}, window{};
    RECT unit{};
    HWND focus = nullptr;
    Run(box, [&](HWND d) {
        ::GetClientRect(d, &client);
        ::GetWindowRect(d, &window);
        // The layout's pixels are whole base units scaled with truncation.
        RECT base = DialogUnits(d, {0, 0, 4, 8});
        // With a base unit of 6 by 13 pixels this gives 29 * 6 / 4 = 43 by 14 * 13 / 8 = 22.
        // Mapping 29 by 14 directly would round 43.5 and 22.75 up to 44 by 23 and miss the layout
        // by a pixel.
        unit = {0, 0, 29 * base.right / 4, 14 * base.bottom / 8};
        // The same truncation for the spacing: right is the gap between neighbouring buttons,
        // bottom the margin under the row. With a 6 by 13 base unit they are 7 and 11 pixels.
        RECT gap{0, 0, 5 * base.right / 4, 7 * base.bottom / 8};
        RECT tmpl = DialogUnits(d, {0, 0, 150, 58});
        for (int id : {IDOK, IDCANCEL, IDHELP}) {
            RECT r{};
            HWND b = ::GetDlgItem(d, id);
            // A failed assertion leaves only this lambda, not the test. The size check after Run
            // then stops the test before buttons[2] is read.
            ASSERT_NE(b, nullptr);
            ::GetWindowRect(b, &r);
            // GetWindowRect reports screen coordinates; both corners are moved into client
            // coordinates so they can be compared with the client rectangle.
            POINT tl{r.left, r.top}, br{r.right, r.bottom};
            ::ScreenToClient(d, &tl);
            ::ScreenToClient(d, &br);
            buttons.push_back({tl.x, tl.y, br.x, br.y});
        }
        EXPECT_EQ(buttons[1].left - buttons[0].right, gap.right);
        EXPECT_EQ(buttons[2].left - buttons[1].right, gap.right);
        EXPECT_EQ(client.bottom - buttons[0].bottom, gap.bottom);
        EXPECT_EQ(client.right, tmpl.right) << "the short prompt keeps the template width";
        focus = ::GetFocus();
        ::EndDialog(d, IDOK);
    });
    ASSERT_EQ(buttons.size(), 3u);
    for (const RECT& r : buttons) {
        EXPECT_EQ(r.right - r.left, unit.right);
        EXPECT_EQ(r.bottom - r.top, unit.bottom);
    }
    // An odd remainder cannot be split evenly. If 83 pixels are left beside the row, the sides get
    // 41 and 42, hence the tolerance of one.
    int leftSpace = buttons[0].left, rightSpace = client.right - buttons[2].right;
    EXPECT_LE(std::abs(leftSpace - rightSpace), 1) << "centred";
    EXPECT_NE(focus, nullptr);
}

TEST_F(MessageBoxTest, AClickedButtonEndsTheBoxWithItsCommandIdAndTheBoxCanBeShownAgain) {
    AF_CMessageBox box;
    Configure(box, {IDYES, IDNO, 30});
    // One box object serves all three runs, so its captions and ids have to survive a DoModal. 30
    // is the highest id shown to work; the next test uses 31.
    for (int id : {IDYES, IDNO, 30}) {
        bool unanswered = true;
        EXPECT_EQ(Run(box, [&](HWND d) { ClickButton(d, id); }, &unanswered), id);
        EXPECT_FALSE(unanswered);
    }
}

TEST_F(MessageBoxTest, IdsOutsideTheButtonRangeDoNothing) {
    AF_CMessageBox box;
    Configure(box, {IDOK, 31});
    bool unanswered = false;
    // The result is ignored because the loop ends by running out of input, not through an answer.
    Run(box, [&](HWND d) { ClickButton(d, 31); }, &unanswered);
    EXPECT_TRUE(unanswered);
}

TEST_F(MessageBoxTest, EscAndTheCloseBoxEndTheBoxOnlyWhereCancelIsAllowed) {
    struct Case {
        std::vector<UINT> ids;
        bool closes;
    };
    // The pattern: closing is allowed when IDCANCEL is among the buttons or IDOK is the sole
    // button. A lone IDYES does not qualify, and adding IDHELP to IDOK takes the permission away.
    const std::vector<Case> cases = {
        {{IDOK}, true},
        {{IDOK, IDCANCEL}, true},
        {{IDYES, IDNO, IDCANCEL}, true},
        {{IDYES, IDNO}, false},
        {{IDOK, IDHELP}, false},
        {{IDYES}, false},
    };
    for (const Case& c : cases) {
        for (bool viaKey : {true, false}) {
            AF_CMessageBox box;
            Configure(box, c.ids);
            box.SetDefaultButton(c.ids[0]);
            bool unanswered = false;
            UINT closeState = 0;
            INT_PTR result = Run(box, [&](HWND d) {
                // Read before any input is sent, because the system menu goes away with the
                // window.
                closeState = ::GetMenuState(::GetSystemMenu(d, FALSE), SC_CLOSE, MF_BYCOMMAND);
                if (viaKey) {
                    qvtest::PressKey(VK_ESCAPE);
                } else {
                    AltF4();
                }
            }, &unanswered);
            SCOPED_TRACE(testing::Message() << "buttons " << c.ids.size() << " first " << c.ids[0] << " key " << viaKey);
            // IDCANCEL comes back even when the box refused to close and the loop merely ran dry.
            // The result therefore cannot tell the two apart; the unanswered flag below does.
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(unanswered, !c.closes);
            EXPECT_EQ((closeState & MF_DISABLED) != 0, !c.closes);
        }
    }
}

TEST_F(MessageBoxTest, ABoxWithoutAnyButtonStillClosesWithEsc) {
    // No command ids: there is no first button to focus (the framework's invalid-argument
    // exception), yet the box must not be stuck open.
    AF_CMessageBox box;
    box.SetPromptText(IDS_E_FAIL);
    bool unanswered = true;
    EXPECT_EQ(Run(box, [](HWND) { qvtest::PressKey(VK_ESCAPE); }, &unanswered), IDCANCEL);
    EXPECT_FALSE(unanswered);

    // Captions without command ids: creation stops at the first button.
    AF_CMessageBox orphans;
    // The id list is variadic and ends at the 0, so this sets two captions.
    orphans.SetButtonStringIDs(IDS_UNKNOWN_OPERAND, IDS_UNKNOWN_OPERAND, 0);
    orphans.SetDefaultButton(IDOK);
    int children = 0;
    EXPECT_EQ(Run(orphans, [&](HWND d) {
        for (HWND c = ::GetWindow(d, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++children;
        AltF4();
    }, &unanswered), IDCANCEL);
    EXPECT_FALSE(unanswered);
    EXPECT_EQ(children, 2) << "the icon and the text, no button";
}

TEST_F(MessageBoxTest, TheCallbackDecidesWhetherAPressEndsTheBox) {
    struct Seen {
        std::vector<UINT> ids;
        BOOL answer = FALSE;
    } seen;
    // A lambda without captures converts to a plain function pointer, so its state has to travel
    // through the context pointer.
    auto callback = [](UINT id, void* context) -> BOOL {
        auto* s = static_cast<Seen*>(context);
        s->ids.push_back(id);
        return s->answer;
    };
    AF_CMessageBox box;
    Configure(box, {IDOK, IDHELP});
    box.SetButtonPressCallback(callback, &seen);
    bool unanswered = false;
    Run(box, [](HWND d) { ClickButton(d, IDOK); }, &unanswered);
    EXPECT_TRUE(unanswered) << "a FALSE answer keeps the box open";
    EXPECT_EQ(seen.ids, std::vector<UINT>{IDOK});

    // Assigned in place: the box still holds the address of seen, so the new answer takes effect
    // without registering the callback again.
    seen = {{}, TRUE};
    EXPECT_EQ(Run(box, [](HWND d) { ClickButton(d, IDOK); }, &unanswered), IDOK);
    EXPECT_FALSE(unanswered);

    // Help stays open either way; it asks for help only when the callback did not take it.
    for (BOOL answer : {TRUE, FALSE}) {
        qvtest::ClearHelpRequests();
        seen = {{}, answer};
        Run(box, [](HWND d) { ClickButton(d, IDHELP); }, &unanswered);
        EXPECT_TRUE(unanswered);
        EXPECT_EQ(seen.ids, std::vector<UINT>{IDHELP});
        EXPECT_EQ(HelpAsked().size(), answer ? 0u : 1u);
    }
}

TEST_F(MessageBoxTest, HelpUsesThePromptIdInTheHelpRange) {
    AF_CMessageBox box;
    Configure(box, {IDOK, IDHELP});
    // Replaces the prompt from Configure, so the help id below has to derive from IDS_E_FAIL.
    box.SetPromptText(IDS_E_FAIL);
    bool unanswered = false;
    Run(box, [](HWND d) { ClickButton(d, IDHELP); }, &unanswered);
    EXPECT_TRUE(unanswered);
    ASSERT_EQ(HelpAsked().size(), 1u);
    EXPECT_EQ(HelpAsked()[0].first, static_cast<DWORD_PTR>(IDS_E_FAIL + 0x30000));
    EXPECT_EQ(HelpAsked()[0].second, HELP_CONTEXT);

    // F1 goes the same way unless it was turned off.
    qvtest::ClearHelpRequests();
    Run(box, [](HWND d) { ::SendMessageW(d, WM_COMMANDHELP, 0, 0); ::EndDialog(d, IDOK); });
    EXPECT_EQ(HelpAsked().size(), 1u);
    box.DisableF1Help();
    qvtest::ClearHelpRequests();
    // TRUE without a recorded request means the box consumes the message instead of leaving it to
    // another handler.
    Run(box, [](HWND d) { EXPECT_EQ(::SendMessageW(d, WM_COMMANDHELP, 0, 0), TRUE); ::EndDialog(d, IDOK); });
    EXPECT_TRUE(HelpAsked().empty());
}

TEST_F(MessageBoxTest, ThePromptIsFormattedFromTheStringTable) {
    AF_CMessageBox box;
    EXPECT_TRUE(box.SetPromptText(IDS_ERROR_CODE_FORMAT, u"Disk full", 0x1F));
    // The number is written as upper-case hexadecimal without a prefix: 0x1F appears as "1F".
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(box.GetPrompt())), std::u16string(u"Disk full\r\nCode = 1F."));
    EXPECT_EQ(box.GetHelpId(), static_cast<UINT>(IDS_ERROR_CODE_FORMAT + 0x30000));

    EXPECT_FALSE(box.SetPromptText(kMissingString));
    // A failed load also clears the previous prompt, so the "Disk full" text does not linger.
    EXPECT_TRUE(box.GetPrompt().IsEmpty());
    EXPECT_EQ(box.GetHelpId(), kMissingString + 0x30000);

    // The box still opens with the empty prompt.
    Configure(box, {IDOK});
    box.SetPromptText(kMissingString);
    EXPECT_EQ(Run(box, [](HWND d) { ClickButton(d, IDOK); }), IDOK);
}

TEST_F(MessageBoxTest, TitlesAndCaptionsComeFromTheStringTable) {
    AF_CMessageBox box;
    EXPECT_TRUE(box.SetTitle(IDS_E_FAIL));
    // A failed load keeps the title already set, unlike a failed prompt, which becomes empty. The
    // window title checked below is still the IDS_E_FAIL text.
    EXPECT_FALSE(box.SetTitle(kMissingString));
    EXPECT_FALSE(box.SetButtonStringIDs(IDS_CHECK_INCLUDED, kMissingString, IDS_CHECK_NOT_INCLUDED, 0));
    // Three ids give three buttons even though loading the captions stopped at the second; the
    // buttons are found by these ids.
    box.SetButtonCmdIDs(IDYES, IDNO, IDCANCEL, 0);
    box.SetPromptText(IDS_E_FAIL);
    CString title, first, second, third;
    Run(box, [&](HWND d) {
        CWnd::FromHandle(d)->GetWindowText(title);
        CWnd::FromHandle(::GetDlgItem(d, IDYES))->GetWindowText(first);
        CWnd::FromHandle(::GetDlgItem(d, IDNO))->GetWindowText(second);
        CWnd::FromHandle(::GetDlgItem(d, IDCANCEL))->GetWindowText(third);
        ::EndDialog(d, IDOK);
    });
    EXPECT_EQ(title, CString(u"There was an unspecified failure."));
    EXPECT_EQ(first, CString(u"Included"));
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_TRUE(third.IsEmpty()) << "captions after the missing one stay empty";
}

TEST_F(MessageBoxTest, ALongPromptWrapsAndMakesTheBoxTaller) {
    CString words;
    // 600 characters without a line break, so extra height has to come from wrapping at the
    // blanks.
    for (int i = 0; i < 120; ++i) words += u"word ";
    AF_CMessageBox box;
    Configure(box, {IDOK});
    ASSERT_TRUE(box.SetPromptText(IDS_ERROR_CODE_FORMAT, static_cast<LPCWSTR>(words), 1));
    RECT window{}, tmpl{}, text{};
    Run(box, [&](HWND d) {
        ::GetWindowRect(d, &window);
        ::GetWindowRect(::GetDlgItem(d, IDC_MESSAGE_BOX_TEXT), &text);
        tmpl = DialogUnits(d, {0, 0, 150, 58});
        ::EndDialog(d, IDOK);
    });
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GT(window.bottom - window.top, tmpl.bottom + 20);
    // The text may take up to 55 percent of the work area, plus a pixel for rounding. On a work
    // area 1920 pixels wide the limit is 1057, and the next check wants more than 640, which shows
    // that the box widened before it wrapped.
    EXPECT_LE(text.right - text.left, (work.right - work.left) * 55 / 100 + 1);
    EXPECT_GT(text.right - text.left, (work.right - work.left) / 3);
}

TEST_F(MessageBoxTest, TheIconFollowsTheStandardValue) {
    // The first four values each have to produce an icon; 0x50 stands for a value without one and
    // must leave the control empty.
    for (UINT icon : {0x10u, 0x20u, 0x30u, 0x40u, 0x50u}) {
        AF_CMessageBox box;
        Configure(box, {IDOK});
        box.SetStandardMessageIcon(icon);
        HICON shown = nullptr;
        Run(box, [&](HWND d) {
            shown = reinterpret_cast<HICON>(::SendDlgItemMessageW(d, IDC_MESSAGE_BOX_ICON, STM_GETICON, 0, 0));
            ::EndDialog(d, IDOK);
        });
        if (icon == 0x50) {
            EXPECT_EQ(shown, nullptr);
        } else {
            EXPECT_NE(shown, nullptr) << icon;
        }
    }
}

}  // namespace

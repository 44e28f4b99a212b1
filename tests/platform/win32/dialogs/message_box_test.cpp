// MessageBoxW on the dialog manager: its buttons and default for each type, the answer of the
// button pressed, Escape's rules, the icon and its sound, the text's room, and the box's
// place over its owner; answered through the testing interface's message-box responder.
#include <string>
#include <vector>

#include "qvtest/beep.h"
#include "qvtest/dialogs.h"
#include "qvtest/input.h"
#include "support/platform_test.h"
#include "win32/message_box.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"

namespace {

class MessageBoxTest : public PlatformTest {};

TEST_F(MessageBoxTest, EachTypeShowsItsButtonsAndAnswersTheOnePressed) {
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultButton;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON4, {IDYES, IDNO}, IDYES},  // no fourth button: the first
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDTRYAGAIN},
    };
    for (const Case& c : cases) {
        qvtest::MessageBoxView seen;
        DWORD defaultStyle = 0;
        qvtest::RespondToModalDialogs([&](HWND dialog) {
            ASSERT_TRUE(qvtest::ReadMessageBox(dialog, &seen));
            // The default button has the focus and the default look.
            defaultStyle = static_cast<DWORD>(GetWindowLongW(GetDlgItem(dialog, seen.defaultButton), GWL_STYLE));
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, seen.defaultButton));
            qvtest::PressMessageBoxButton(dialog, seen.buttons.back());
        });
        EXPECT_EQ(MessageBoxW(nullptr, u"Download to the controller?", u"Plant Editor", c.type), c.buttons.back())
            << c.type;
        EXPECT_EQ(seen.buttons, c.buttons) << c.type;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.type;
        EXPECT_EQ(defaultStyle & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON)) << c.type;
        EXPECT_EQ(seen.caption, u"Plant Editor");
        EXPECT_EQ(seen.text, u"Download to the controller?");
    }
    EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
}

TEST_F(MessageBoxTest, EscapeCancelsOnlyWhereTheBoxCanBeCancelled) {
    struct Case {
        UINT type;
        int answer;  // 0: Escape does nothing, the loop runs out of input
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0}};
    for (const Case& c : cases) {
        qvtest::RespondToModalDialogs([](HWND) { qvtest::PressKey(VK_ESCAPE); });
        const int answer = MessageBoxW(nullptr, u"Text", nullptr, c.type);
        if (c.answer) {
            EXPECT_EQ(answer, c.answer) << c.type;
            EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0) << c.type;
        } else {
            EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 1) << c.type;
        }
    }
}

TEST_F(MessageBoxTest, TheBoxFitsItsTextSoundsItsIconAndSitsOverItsOwner) {
    HWND owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    std::u16string longText;
    for (int i = 0; i < 60; ++i) longText += u"Nozzle_Sequence ";
    RECT box{}, text{}, icon{}, ok{};
    bool ownerDisabled = false;
    qvtest::MessageBoxView seen;
    qvtest::RespondToModalDialogs([&](HWND dialog) {
        qvtest::ReadMessageBox(dialog, &seen);
        GetWindowRect(dialog, &box);
        GetWindowRect(GetDlgItem(dialog, kMessageBoxTextId), &text);
        GetWindowRect(GetDlgItem(dialog, kMessageBoxIconId), &icon);
        GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
        ownerDisabled = !IsWindowEnabled(owner);
        qvtest::PressMessageBoxButton(dialog, IDOK);
    });
    qvtest::ClearBeeps();
    EXPECT_EQ(MessageBoxW(owner, (u"Line one\n" + longText).c_str(), u"Caption", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(seen.icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(qvtest::Beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The icon stands left of the text, the long line wraps within the screen, OK sits below.
    EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXICON));
    EXPECT_LT(icon.right, text.left);
    EXPECT_LE(text.right - text.left, GetSystemMetrics(SM_CXSCREEN) * 5 / 8);
    EXPECT_GT(text.bottom - text.top, 3 * 13);
    EXPECT_GT(ok.top, text.bottom);
    EXPECT_LE(box.left, text.left);
    EXPECT_GE(box.right, text.right);
    // Centred over the owner (clamped to the screen).
    const int ownerMid = 100 + 600 / 2;
    EXPECT_NEAR((box.left + box.right) / 2, ownerMid, 1);
    DestroyWindow(owner);

    // A box without an icon makes no sound.
    qvtest::ClearBeeps();
    qvtest::RespondToMessageBoxes([](const qvtest::MessageBoxView&) { return IDOK; });
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, u"Empty", MB_OK), IDOK);
    EXPECT_TRUE(qvtest::Beeps().empty());
}

TEST_F(MessageBoxTest, OtherDialogsAreNotMessageBoxes) {
    HWND plain = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    qvtest::MessageBoxView view;
    EXPECT_FALSE(qvtest::ReadMessageBox(plain, &view));
    EXPECT_FALSE(qvtest::PressMessageBoxButton(plain, IDOK));
    DestroyWindow(plain);
}

}  // namespace

// EDIT: text, notifications and their nesting, the limit, selection messages, undo, the
// modify flag, read-only and the character styles.
#include <gmock/gmock.h>

#include "platform/win32/controls/edit/edit_test_support.h"

namespace edit_test {
namespace {

using ::testing::ElementsAre;

TEST_F(EditTest, SetTextNotifiesFromInsideWmSetTextAndResetsTheEditState) {
    HWND e = Make(ES_AUTOHSCROLL, u"old");
    Send(e, EM_LIMITTEXT, 3);
    SetSel(e, 1, 2);
    Replace(e, u"X");
    ASSERT_TRUE(Send(e, EM_GETMODIFY));
    ASSERT_TRUE(Send(e, EM_CANUNDO));
    ClearEvents();

    EXPECT_TRUE(SetWindowTextW(e, u"a longer text"));
    EXPECT_THAT(Events(), ElementsAre(In(WM_SETTEXT), Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(WM_SETTEXT)));
    // The parent already reads the new text from inside the message.
    EXPECT_EQ(Events()[1].text, u"a longer text");
    EXPECT_EQ(TextOf(e), u"a longer text");  // the limit is for the user only
    EXPECT_EQ(Sel(e), std::make_pair(0, 0));
    EXPECT_FALSE(Send(e, EM_GETMODIFY));
    EXPECT_FALSE(Send(e, EM_CANUNDO));

    // A multi-line control sends no EN_CHANGE for WM_SETTEXT.
    HWND m = Make(ES_MULTILINE);
    SetWindowTextW(m, u"x");
    EXPECT_THAT(Events(), ElementsAre(In(WM_SETTEXT), Cmd(EN_UPDATE), Out(WM_SETTEXT)));
}

TEST_F(EditTest, TypingNotifiesFromInsideEachCharacter) {
    HWND e = Make(ES_AUTOHSCROLL);
    Focus(e);
    Type(u"ab");
    std::vector<Event> chars;
    for (const Event& ev : Events())
        if (ev.kind == Event::Command || ev.msg == WM_CHAR) chars.push_back(ev);
    EXPECT_THAT(chars, ElementsAre(In(WM_CHAR), Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(WM_CHAR), In(WM_CHAR),
                                   Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(WM_CHAR)));
    EXPECT_EQ(chars[2].text, u"a");
    EXPECT_EQ(TextOf(e), u"ab");
    EXPECT_EQ(Sel(e), std::make_pair(2, 2));
    EXPECT_TRUE(Send(e, EM_GETMODIFY));
    Send(e, EM_SETMODIFY, FALSE);
    EXPECT_FALSE(Send(e, EM_GETMODIFY));
}

TEST_F(EditTest, AParentMayChangeTheTextFromInsideTheNotification) {
    HWND e = Make(ES_AUTOHSCROLL);
    Focus(e);
    // As a validating parent does: a refused character puts the last valid text back.
    TheRecorder().onCommand = [e](WORD code) {
        if (code == EN_CHANGE && TextOf(e).find(u'!') != std::u16string::npos) {
            SetWindowTextW(e, u"ok");
            SetSel(e, 2, 2);
        }
    };
    Type(u"a!");
    EXPECT_EQ(TextOf(e), u"ok");
    EXPECT_EQ(Sel(e), std::make_pair(2, 2));
    Type(u"b");
    EXPECT_EQ(TextOf(e), u"okb");
}

TEST_F(EditTest, TheLimitStopsTheUserWithEnMaxText) {
    HWND e = Make(ES_AUTOHSCROLL);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 32767);
    Send(e, EM_SETLIMITTEXT, 3);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 3);
    Focus(e);
    Type(u"abcd");
    EXPECT_EQ(TextOf(e), u"abc");
    std::vector<WORD> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);

    // A replacement takes what fits, and never half of a surrogate pair.
    SetWindowTextW(e, u"a");
    SetSel(e, 1, 1);
    ClearEvents();
    Replace(e, u"b\U0001F600");
    EXPECT_EQ(TextOf(e), u"ab");
    EXPECT_THAT(Codes(), ElementsAre(EN_MAXTEXT, EN_UPDATE, EN_CHANGE));

    // A selection being replaced makes room.
    SetWindowTextW(e, u"xyz");
    SetSel(e, 0, 3);
    Replace(e, u"123");
    EXPECT_EQ(TextOf(e), u"123");

    Send(e, EM_LIMITTEXT, 0);
    EXPECT_EQ(Send(e, EM_GETLIMITTEXT), 0x7FFFFFFE);
    HWND m = Make(ES_MULTILINE);
    Send(m, EM_LIMITTEXT, 0);
    EXPECT_EQ(static_cast<UINT>(Send(m, EM_GETLIMITTEXT)), 0xFFFFFFFFu);
}

TEST_F(EditTest, SelectionMessagesFollowTheDocumentedForms) {
    HWND e = Make(ES_AUTOHSCROLL, u"abcdef");
    struct Case {
        int start, end;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {1, 3, {1, 3}},  {4, 2, {2, 4}},   {0, -1, {0, 6}}, {2, 100, {2, 6}},
        {-1, 0, {6, 6}},  // -1 removes the selection, leaving the caret at its active end
        {5, 5, {5, 5}},
    };
    for (const Case& c : cases) {
        if (c.start == -1) SetSel(e, 0, 6);
        SetSel(e, c.start, c.end);
        EXPECT_EQ(Sel(e), c.expected) << c.start << "," << c.end;
    }
    SetSel(e, 1, 3);
    EXPECT_EQ(Send(e, EM_GETSEL), MAKELONG(1, 3));

    // The end is the active end: Shift+Right moves it, from 2 in "4, 2".
    Focus(e);
    SetSel(e, 4, 2);
    Chord({VK_SHIFT}, VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(3, 4));

    // EM_REPLACESEL replaces the selection and leaves the caret after the new text.
    SetSel(e, 1, 5);
    ClearEvents();
    Replace(e, u"XY");
    EXPECT_EQ(TextOf(e), u"aXYf");
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
    EXPECT_THAT(Events(), ElementsAre(In(EM_REPLACESEL), Cmd(EN_UPDATE), Cmd(EN_CHANGE), Out(EM_REPLACESEL)));
}

TEST_F(EditTest, UndoIsOneStepThatUndoingAgainRedoes) {
    HWND e = Make(ES_AUTOHSCROLL);
    Focus(e);
    EXPECT_FALSE(Send(e, EM_CANUNDO));
    EXPECT_FALSE(Send(e, EM_UNDO));
    Type(u"abc");  // one step for characters typed in a row
    EXPECT_TRUE(Send(e, EM_CANUNDO));
    ClearEvents();
    EXPECT_TRUE(Send(e, EM_UNDO));
    EXPECT_EQ(TextOf(e), u"");
    EXPECT_THAT(Codes(), ElementsAre(EN_UPDATE, EN_CHANGE));
    EXPECT_TRUE(Send(e, WM_UNDO));
    EXPECT_EQ(TextOf(e), u"abc");

    // Typing somewhere else starts a new step.
    SetSel(e, 0, 0);
    Type(u"X");
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(TextOf(e), u"abc");
    Chord({VK_MENU}, VK_BACK);  // Alt+Backspace redoes what Ctrl+Z undid
    EXPECT_EQ(TextOf(e), u"Xabc");

    SetSel(e, 0, 4);
    Replace(e, u"new", false);
    EXPECT_FALSE(Send(e, EM_CANUNDO));
    Replace(e, u"!");
    EXPECT_TRUE(Send(e, EM_CANUNDO));
    Send(e, EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(Send(e, EM_CANUNDO));
    EXPECT_EQ(TextOf(e), u"new!");
}

TEST_F(EditTest, ReadOnlyRefusesTheUserWithABeepButNotTheProgram) {
    HWND e = Make(ES_AUTOHSCROLL | ES_READONLY, u"fixed");
    Focus(e);
    SetSel(e, 5, 5);
    Type(u"x");
    Press(VK_BACK);
    EXPECT_EQ(TextOf(e), u"fixed");
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{MB_OK, MB_OK}));
    EXPECT_TRUE(Codes().empty());
    SetSel(e, 0, 5);
    Replace(e, u"changed");
    EXPECT_EQ(TextOf(e), u"changed");

    EXPECT_TRUE(Send(e, EM_SETREADONLY, FALSE));
    EXPECT_EQ(GetWindowLongW(e, GWL_STYLE) & static_cast<LONG>(ES_READONLY), 0);
    Type(u"!");
    EXPECT_EQ(TextOf(e), u"changed!");
    Send(e, EM_SETREADONLY, TRUE);
    EXPECT_NE(GetWindowLongW(e, GWL_STYLE) & static_cast<LONG>(ES_READONLY), 0);
}

TEST_F(EditTest, CharacterStylesConvertOrRefuseTypedCharacters) {
    struct Case {
        DWORD style;
        std::u16string typed;
        std::u16string expected;
        size_t beeps;
    };
    const Case cases[] = {
        {ES_UPPERCASE, u"abC1", u"ABC1", 0},
        {ES_LOWERCASE, u"AbC1", u"abc1", 0},
        {ES_NUMBER, u"1a2-3", u"123", 2},
    };
    for (const Case& c : cases) {
        qvtest::ClearBeeps();
        HWND e = Make(ES_AUTOHSCROLL | c.style);
        Focus(e);
        Type(c.typed);
        EXPECT_EQ(TextOf(e), c.expected) << c.style;
        EXPECT_EQ(qvtest::Beeps().size(), c.beeps) << c.style;
        DestroyWindow(e);
    }
    // ES_NUMBER governs typing only: the program may put anything there.
    HWND n = Make(ES_AUTOHSCROLL | ES_NUMBER);
    Replace(n, u"x1");
    EXPECT_EQ(TextOf(n), u"x1");
}

TEST_F(EditTest, PasswordControlsShowTheirCharacterAndKeepTheTextFromTheClipboard) {
    HWND e = Make(ES_AUTOHSCROLL | ES_PASSWORD, u"secret");
    EXPECT_EQ(Send(e, EM_GETPASSWORDCHAR), u'*');
    EXPECT_EQ(TextOf(e), u"secret");
    SetSel(e, 0, -1);
    Send(e, WM_COPY);
    Send(e, WM_CUT);
    EXPECT_EQ(qvtest::ClipboardText(), std::nullopt);
    EXPECT_EQ(TextOf(e), u"secret");
    // Every character shows as the same one, so all are equally wide.
    EXPECT_EQ(PosOf(e, 2).x - PosOf(e, 1).x, PosOf(e, 5).x - PosOf(e, 4).x);
    Send(e, EM_SETPASSWORDCHAR, 0);
    EXPECT_EQ(GetWindowLongW(e, GWL_STYLE) & static_cast<LONG>(ES_PASSWORD), 0);
    Send(e, WM_COPY);
    EXPECT_EQ(qvtest::ClipboardText(), u"secret");
}

}  // namespace
}  // namespace edit_test

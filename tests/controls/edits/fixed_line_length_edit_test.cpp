// The integer edit's character filter, and the fixed-line-length edit: wrapped lines, the
// limits, the caret outside soft breaks, Delete, copy, cut and WM_GETTEXT without breaks,
// read-only refusals, and its context menu chosen by a click and by keys.
#include "controls/edits/fixed_line_length_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edits/integer_edit.h"
#include "qvtest/clipboard.h"
#include "qvtest/input.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/menus.h"

namespace {

constexpr UINT kEditId = 20;

// The copy is made from a pointer, so it ends at the first null character.
std::u16string Str(const CString& s) { return std::u16string(s.GetString()); }

TEST(IntegerEdit, RefusesLettersAndPunctuationButQuestionMark) {
    int refused = 0;
    for (UINT ch = 0; ch < 0x80; ++ch)
        if (QV_CIntegerEdit::IsRefused(ch)) ++refused;
    // 83 is the 52 letters plus 31 of the 32 ASCII punctuation marks. The 45 codes that pass are
    // the 32 control codes, the blank, ten digits, the question mark and 0x7F.
    EXPECT_EQ(refused, 83);
    for (UINT ch : {UINT{u'-'}, UINT{u'+'}, UINT{u'.'}, UINT{u'a'}, UINT{u'Z'}, UINT{u'#'}})
        EXPECT_TRUE(QV_CIntegerEdit::IsRefused(ch));
    // Backspace arrives as character 8, so refusing it would stop the user from erasing. 0xE9
    // shows that a letter beyond ASCII is not refused.
    for (UINT ch : {UINT{u'0'}, UINT{u'9'}, UINT{u' '}, UINT{u'?'}, UINT{8}, UINT{0xE9}})
        EXPECT_FALSE(QV_CIntegerEdit::IsRefused(ch));
}

TEST(FixedLineArithmetic, TheEditsLimitCountsTheBreaks) {
    // A break is the three units \r\r\n. 30 characters in lines of 10 need two breaks, giving 30 +
    // 2 * 3 = 36; 25 characters need two as well, giving 31. With five breaks already held the
    // first limit becomes 30 + 5 * 3 = 45.
    EXPECT_EQ(fixed_line::EditLimit(30, 10, 0), 36);
    EXPECT_EQ(fixed_line::EditLimit(25, 10, 2), 31);
    // Word wrapping that needs more breaks than the formula allows: the breaks it holds count.
    EXPECT_EQ(fixed_line::EditLimit(30, 10, 5), 45);
}

// Holds both edits as members, so a test creates just the one it needs and TearDown destroys
// whichever still has a window.
class FixedLineTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The parent is made visible and active because the tests type through the keyboard focus,
        // which SetFocus gives to a child of this window.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE,
                                    CRect(50, 50, 450, 300), nullptr, 0));
        ::SetActiveWindow(parent.GetSafeHwnd());
    }
    void TearDown() override {
        // A test may have destroyed the edit already, so the handle is checked first. The children
        // go before their parent.
        if (edit.GetSafeHwnd()) edit.DestroyWindow();
        if (integer.GetSafeHwnd()) integer.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // The limit counts the caller's characters, without breaks. A failed ASSERT here leaves this
    // helper alone, not the test that called it.
    void Make(int lineLength, int limit = 1000, DWORD style = 0) {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | style,
                                CRect(10, 10, 300, 200), &parent, kEditId));
        edit.SetMaxLineLength(lineLength);
        edit.SetLimitTextEx(static_cast<UINT>(limit));
        ::SetFocus(edit.GetSafeHwnd());
    }
    void Type(const char16_t* text) {
        qvtest::TypeText(text);
        qvtest::PumpUntilIdle();
    }
    // Reads through the window text, from which the edit removes its breaks. GetRawText is the
    // counterpart that still holds them, and selection positions count in that raw text.
    CString Text() {
        CString t;
        edit.GetWindowText(t);
        return t;
    }
    CWnd parent;
    QV_CFixedLineLengthEditControl edit;
    QV_CIntegerEdit integer;
};

TEST_F(FixedLineTest, TheIntegerEditSwallowsWhatTheFilterRefuses) {
    ASSERT_TRUE(integer.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &parent, 5));
    ::SetFocus(integer.GetSafeHwnd());
    qvtest::TypeText(u"1a2-3?.4 5");
    qvtest::PumpUntilIdle();
    CString t;
    integer.GetWindowText(t);
    // The letter, the minus and the full stop are dropped one by one, and the typing after each
    // still arrives.
    EXPECT_EQ(Str(t), u"123?4 5");
}

TEST_F(FixedLineTest, ALongTextWrapsIntoLinesAndReadersNeverSeeTheBreaks) {
    Make(10);
    Type(u"alpha beta gamma delta");
    // The blank that ends a line does not count towards its length: "alpha beta" fills the 10
    // units and the blank after it stays on the line as the eleventh. The first break therefore
    // takes raw positions 11 to 13, and "gamma" starts at 14.
    EXPECT_EQ(Str(edit.GetRawText()), u"alpha beta \r\r\ngamma \r\r\ndelta");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(Str(Text()), u"alpha beta gamma delta");
    // A one-unit buffer gets an empty, terminated text; a short one the start, never a break.
    WCHAR buffer[8];
    // Filled beforehand so that a terminator written by the edit can be told from untouched
    // memory.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(edit.SendMessage(WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(edit.SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 7);
    EXPECT_EQ(std::u16string(buffer), u"alpha b");
    // Copy and cut give the text without breaks.
    edit.SetSel(3, 15);  // across the first break
    edit.SendMessage(WM_COPY);
    // The selection covers raw units 3 to 14: "ha beta " up to position 10, the three units of the
    // break, then the g at 14. The break is left out of the clipboard.
    EXPECT_EQ(qvtest::ClipboardText(), std::u16string(u"ha beta g"));
    // The modified flag is the user's, not the formatting's.
    edit.SetModify(FALSE);
    edit.FormatText();
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(FixedLineTest, TheLimitCountsBreaksAndACaretNeverStandsInsideOne) {
    Make(10, 30);
    Type(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");  // 35 units, no blanks
    EXPECT_EQ(Text().GetLength(), 30);
    // The native limit has to leave room for the breaks, 30 + 2 * 3 = 36. A native limit of 30
    // would stop the typing after 24 real characters.
    EXPECT_EQ(static_cast<int>(edit.GetLimitText()), 36);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    // The caret is compared with the raw length, since its position counts the breaks as well.
    EXPECT_EQ(start, edit.GetRawText().GetLength());
    // A caret placed just after a break's first unit moves before the break.
    edit.SetSel(11, 11);
    edit.FormatText();
    edit.GetSel(start, end);
    // Without blanks the line is cut at exactly 10 units, so the first break takes positions 10 to
    // 12. Position 11 lies inside it, and formatting moves the caret to 10.
    EXPECT_EQ(start, 10);
}

// The words wrap as "a ", "bbbbbbbbb ", "c dddddddd " and "e fffff", which takes three breaks
// where the formula counts two. Those breaks use 9 units, so a native limit of 36 would leave room
// for just 27 of the 30 characters allowed.
TEST_F(FixedLineTest, WordWrapNeedingMoreBreaksThanTheFormulaCutsNoRealCharacter) {
    Make(10, 30);
    Type(u"a bbbbbbbbb c dddddddd e ffffff");                   // 30 units
    EXPECT_EQ(Str(Text()), u"a bbbbbbbbb c dddddddd e fffff");  // the limit takes the last one
    EXPECT_GT(fixed_line::CountBreaks(edit.GetRawText()), 2);
    EXPECT_EQ(Text().GetLength(), 30);
}

TEST_F(FixedLineTest, DeleteAtTheEndOfAVisualLineRemovesTheNextRealCharacter) {
    Make(10);
    Type(u"alpha beta gamma");
    edit.SetSel(11, 11);  // at the end of the first visual line, before its break
    // Position 11 is followed by the break's three units, and the g stands at 14. Plain deletion
    // would take a unit of the break, which formatting would put back, so the key would seem to do
    // nothing.
    qvtest::PressKey(VK_DELETE);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Str(Text()), u"alpha beta amma");
    EXPECT_TRUE(edit.GetModify());
}

TEST_F(FixedLineTest, AReadOnlyControlKeepsItsTextAndTheClipboardOnDeleteAndCut) {
    Make(10);
    Type(u"alpha beta gamma");
    edit.SetReadOnly(TRUE);
    // A known text on the clipboard makes it visible if the refused cut below overwrites it.
    qvtest::PutClipboardText(u"kept");
    edit.SetSel(6, 6);
    qvtest::PressKey(VK_DELETE);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Str(Text()), u"alpha beta gamma");
    edit.SetSel(0, 5);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(Str(Text()), u"alpha beta gamma");
    EXPECT_EQ(qvtest::ClipboardText(), std::u16string(u"kept"));
}

// The edit gets a parent of its own here, because a control's notifications go to its parent and
// the fixture's parent does not record them.
TEST_F(FixedLineTest, CutSendsItsTwoNotificationsAlsoWithNothingSelected) {
    struct Recorder : CWnd {
        std::vector<WORD> codes;
        BOOL OnCommand(WPARAM w, LPARAM l) override {
            // For a control's notification the high word of wParam is the code and the low word
            // the control's ID.
            codes.push_back(HIWORD(w));
            return CWnd::OnCommand(w, l);
        }
    } recorder;
    ASSERT_TRUE(
        recorder.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &recorder, kEditId));
    edit.SetMaxLineLength(10);
    edit.SetWindowText(u"alpha beta");
    // Drops whatever the set-up above has sent, so that the cut alone is measured.
    recorder.codes.clear();
    edit.SetSel(2, 2);
    edit.SendMessage(WM_CUT);
    // The order matters too: EN_CHANGE comes first, the reverse of what a standard edit does when
    // its text changes.
    EXPECT_EQ(recorder.codes, (std::vector<WORD>{EN_CHANGE, EN_UPDATE}));
    // The recorder is local to this test and gone by the time TearDown runs, so its child and then
    // the recorder itself are destroyed here.
    edit.DestroyWindow();
    recorder.DestroyWindow();
}

TEST_F(FixedLineTest, ALineLengthBelowOneWrapsNothing) {
    for (int length : {0, -5}) {
        Make(length);
        Type(u"alpha beta gamma delta");
        EXPECT_EQ(Str(edit.GetRawText()), u"alpha beta gamma delta") << length;
        // Make creates a window on the same edit object in the next round, which needs the object
        // to be free of its old one.
        edit.DestroyWindow();
    }
}

TEST_F(FixedLineTest, TheContextMenuGreysWhatCannotApplyAndIsChosenByAClickAndByKeys) {
    Make(10);
    Type(u"alpha beta");
    // An empty clipboard is what greys Paste in the list expected below.
    qvtest::ClearClipboard();
    std::vector<std::pair<std::u16string, UINT>> items;
    int step = 0;
    // Called while a menu is open. It first records the items as the user sees them, then makes
    // the choice for the current step, which it reads by reference.
    qvtest::RespondToPopupMenus([&](HWND, HMENU menu) {
        items.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            WCHAR t[32] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), t, 32, MF_BYPOSITION);
            items.emplace_back(t, GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
        }
        if (step == 0) {
            // Positions count separators too: Undo is 0, Copy is 3 and Select All is 8.
            POINT p = qvtest::MenuItemCenter(menu, 8);  // Select All, by a right click
            qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
        } else {
            // Copy, by the keys: down past Undo and Cut (greyed ones are passed over too).
            qvtest::PressKey(VK_DOWN);
            qvtest::PressKey(VK_DOWN);
            qvtest::PressKey(VK_DOWN);
            qvtest::PressKey(VK_RETURN);
        }
    });
    CRect r;
    ::GetWindowRect(edit.GetSafeHwnd(), &r);
    // A bare caret selects nothing, which is why Cut, Copy and Delete are expected to be greyed in
    // the first menu.
    edit.SetSel(3, 3);
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.GetSafeHwnd()), MAKELPARAM(r.left + 20, r.top + 20));
    qvtest::PumpUntilIdle();
    using Item = std::pair<std::u16string, UINT>;
    EXPECT_EQ(items, (std::vector<Item>{{u"Undo", 0},  // the typing can be undone
                                        {u"", MF_SEPARATOR},
                                        {u"Cut", MF_GRAYED},
                                        {u"Copy", MF_GRAYED},
                                        {u"Paste", MF_GRAYED | MF_DISABLED},
                                        {u"", MF_SEPARATOR},
                                        {u"Delete", MF_GRAYED},
                                        {u"", MF_SEPARATOR},
                                        {u"Select All", 0}}));
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, edit.GetRawText().GetLength());

    step = 1;
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.GetSafeHwnd()), MAKELPARAM(r.left + 20, r.top + 20));
    qvtest::PumpUntilIdle();
    // The first menu's Select All has left a selection, so Copy is now enabled, and the clipboard
    // check that follows shows it was the item chosen by the keys.
    EXPECT_EQ(items[3], (Item{u"Copy", 0}));

    EXPECT_EQ(qvtest::ClipboardText(), std::u16string(u"alpha beta"));
}

TEST_F(FixedLineTest, BothSelectAllCommandsSelectEverything) {
    Make(10);
    Type(u"alpha beta");
    for (UINT id : {ID_QV_SELECT_ALL_MAPPED, ID_QV_SELECT_ALL_MENU}) {
        // The selection is reset for each command, so the second cannot pass on what the first one
        // selected.
        edit.SetSel(1, 1);
        edit.SendMessage(WM_COMMAND, id);
        int start = 0, end = 0;
        edit.GetSel(start, end);
        EXPECT_EQ(end - start, edit.GetRawText().GetLength()) << id;
    }
}

TEST_F(FixedLineTest, SetAlignRecreatesTheWindowWithoutItsText) {
    Make(10);
    Type(u"alpha");
    // WS_HSCROLL is passed along to show that just the alignment is taken from the argument. The
    // new window keeps the control ID, while the text is lost and a caller who needs it has to
    // save it first.
    edit.SetAlign(ES_RIGHT | WS_HSCROLL);
    ASSERT_NE(edit.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(edit.GetStyle() & ES_RIGHT);
    EXPECT_FALSE(edit.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(edit.GetDlgCtrlID(), static_cast<int>(kEditId));
    EXPECT_TRUE(Text().IsEmpty());
}

}  // namespace

/*
 * Checks an edit that completes what is typed from a lookup and selects the proposed tail, so that
 * the next key replaces it. The test classes supply the lookup and record what passes through: the
 * texts asked for, the key messages that reach default handling and the arrow keys sent to the
 * parent. The fixture creates an edit with a known font, types into it and compares text,
 * selection and caret. Key-down and key-up are often sent apart, because the caret is hidden on
 * completion and shown again at the release.
 */
#include "controls/edits/look_ahead_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/caret.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/caret.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"

namespace {

constexpr UINT kEditId = 100;

// The edit's parent: it records the arrow-key messages it is sent.
class ParentWnd : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> arrowKeys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_AF_LOOKAHEAD_ARROWKEY) arrowKeys.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Completes from a word list: the first word that begins with the text, without regard to
// case, replaces it. Records the texts it was asked for and the key messages that reached the
// edit's default handling.
class CompletingEdit : public AF_CLookAheadEdit {
public:
    std::vector<CString> words{u"DINT", u"DWORD", u"BOOL", u"MY_TAG", u"AAAA"};
    std::vector<CString> asked;
    std::vector<UINT> defaultKeys;
    // Answers TRUE with this text instead of a word, when set.
    const char16_t* forcedAnswer = nullptr;
    // AddCharacterToText refuses once the text has this many characters.
    int refuseAtLength = -1;

    // The parameter is both question and answer, so it is recorded before it is overwritten. The
    // first match wins: "d" gives DINT although DWORD fits too. Only the typed text is turned to
    // upper case, so the words themselves must be in upper case to be found.
    BOOL Lookup(CString& text) override {
        asked.push_back(text);
        if (forcedAnswer) {
            text = forcedAnswer;
            return TRUE;
        }
        CString upper = text;
        upper.MakeUpper();
        for (const CString& w : words) {
            if (w.Left(upper.GetLength()) == upper) {
                text = w;
                return TRUE;
            }
        }
        return FALSE;
    }
    bool AddCharacterToText(int ch, CString& text) override {
        // The default of -1 switches the refusal off; 0 would refuse the very first character.
        if (refuseAtLength >= 0 && text.GetLength() >= refuseAtLength) return false;
        return AF_CLookAheadEdit::AddCharacterToText(ch, text);
    }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // A key message that the edit swallows does not get here, which is how a test tells
        // swallowed keys from handled ones.
        if (message == WM_KEYDOWN || message == WM_KEYUP) defaultKeys.push_back(message);
        return AF_CLookAheadEdit::DefWindowProc(message, wParam, lParam);
    }
};

// A derived edit that passes on an underscore for a typed blank, as the name edits do.
class SubstitutingEdit : public CompletingEdit {
public:
    // Reached through the message map below, since OnChar is not virtual. Without that entry
    // WM_CHAR would go straight to the base class and the blank would stay a blank.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
        AF_CLookAheadEdit::OnChar(nChar == u' ' ? u'_' : nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SubstitutingEdit, CompletingEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CString Xml(AF_CLookAheadEdit& e) {
    // The string's data is read as UTF-16 with its explicit length, so no terminator is needed.
    AF_GString xml = e.XmlGetString();
    return CString(reinterpret_cast<LPCWSTR>(xml.data()), static_cast<int>(xml.size()));
}

struct Selection {
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Selection. A
// failure then prints positions in place of raw bytes.
void PrintTo(const Selection& s, std::ostream* os) { *os << "(" << s.start << ", " << s.end << ")"; }

class LookAheadEditTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 400, 200), nullptr, 0));
        LOGFONTW lf{};
        lf.lfHeight = -11;
        std::u16string face = u"MS Shell Dlg";
        // Copies no terminator; the zero-initialised structure already holds one after the name.
        face.copy(lf.lfFaceName, face.size());
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
    }
    void TearDown() override {
        if (edit && edit->GetSafeHwnd()) edit->DestroyWindow();
        parent.DestroyWindow();
        // The switch is global to the process, so a test that turns it off would otherwise change
        // the tests that run after it.
        g_bAllowLookAheadInProduct = 1;
        PlatformTest::TearDown();
    }

    void Create(CompletingEdit& e, DWORD style = ES_AUTOHSCROLL, int width = 200) {
        edit = &e;
        ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | style, CRect(10, 10, 10 + width, 34), &parent, kEditId));
        // CaretXAfter measures with this same font, so the caret positions it expects hold only
        // while the edit uses it.
        e.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
        ::SetFocus(e.GetSafeHwnd());
    }

    CString Text() const {
        CString t;
        edit->GetWindowText(t);
        return t;
    }
    Selection Sel() const {
        DWORD start = 0, end = 0;
        edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    bool Modified() const { return edit->SendMessage(EM_GETMODIFY) != 0; }
    void SetText(const char16_t* text, int caret) {
        edit->SetWindowText(text);
        edit->SendMessage(EM_SETSEL, caret, caret);
        // Cleared last, so that a later Modified() reports what the test did and not this
        // preparation.
        edit->SendMessage(EM_SETMODIFY, FALSE);
    }
    void Type(std::u16string_view text) {
        ASSERT_TRUE(qvtest::TypeText(text));
        qvtest::PumpUntilIdle();
    }
    // The x at which the edit draws a caret after `count` characters from the first visible.
    int CaretXAfter(const CString& visible) {
        CClientDC dc(edit);
        CFont* old = dc.SelectObject(&font);
        int x = ::GetSystemMetrics(SM_CXBORDER) + dc.GetTextExtent(visible).cx;
        dc.SelectObject(old);
        return x;
    }

    ParentWnd parent;
    CFont font;
    CompletingEdit* edit = nullptr;
};

TEST_F(LookAheadEditTest, ATypedCharacterCompletesAndSelectsTheProposedTail) {
    CompletingEdit e;
    Create(e);
    // Only the press is sent, to look at the state between completion and release. Without Shift
    // the character is a lower-case d, as the recorded lookup shows, and the word's own spelling
    // replaces it.
    qvtest::KeyDown('D');
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Text(), CString(u"DINT"));
    EXPECT_EQ(Sel(), (Selection{1, 4}));
    EXPECT_TRUE(Modified());
    ASSERT_EQ(e.asked, std::vector<CString>{u"d"});
    EXPECT_FALSE(qvtest::Caret().Visible());  // hidden until the key is released

    qvtest::KeyUp('D');
    qvtest::PumpUntilIdle();
    qvtest::CaretView caret = qvtest::Caret();
    EXPECT_TRUE(caret.Visible());
    EXPECT_EQ(caret.position.x, CaretXAfter(u"D"));
    EXPECT_EQ(Sel(), (Selection{1, 4}));  // the tail stays selected
}

TEST_F(LookAheadEditTest, TypingOnThroughTheProposalKeepsCompleting) {
    struct Case {
        const char16_t* typed;
        const char16_t* text;
        Selection sel;
    };
    // In "di" the d gives DINT with "INT" selected; the i replaces that tail, and the resulting
    // "Di" is completed again with the selection from 2 to 4. "dx" ends as "Dx" because the
    // capital D comes from the earlier proposal, while the x matched nothing and stays as typed.
    const Case cases[] = {
        {u"di", u"DINT", {2, 4}},
        {u"dw", u"DWORD", {2, 5}},
        {u"dint", u"DINT", {4, 4}},
        {u"dx", u"Dx", {2, 2}},   // no word: the character replaces the proposal as in any edit
        {u"xy", u"xy", {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        CompletingEdit e;
        Create(e);
        Type(c.typed);
        EXPECT_EQ(Text(), CString(c.text));
        EXPECT_EQ(Sel(), c.sel);
        EXPECT_TRUE(qvtest::Caret().Visible());
        // The edit object is local to the loop, so its window has to go before the next round
        // creates another with the same ID.
        e.DestroyWindow();
    }
}

TEST_F(LookAheadEditTest, TheKeystrokeThatReplacesASelectionProposesAgain) {
    CompletingEdit e;
    Create(e);
    SetText(u"BOOL", 0);
    // 0 to -1 selects the whole text.
    e.SendMessage(EM_SETSEL, 0, -1);
    Type(u"d");  // replaces all four characters: the text shrinks and is completed anew
    EXPECT_EQ(e.asked.back(), CString(u"d"));
    EXPECT_EQ(Text(), CString(u"DINT"));
    EXPECT_EQ(Sel(), (Selection{1, 4}));
}

TEST_F(LookAheadEditTest, AShorterAnswerOfTheLookupIsNotApplied) {
    CompletingEdit e;
    Create(e);
    SetText(u"abc", 3);
    // The lookup reports success, but its answer is shorter than the "abcd" that was typed.
    // Applying it would delete the user's characters, so the edit keeps the text with the caret at
    // the end.
    e.forcedAnswer = u"x";
    Type(u"d");
    EXPECT_EQ(Text(), CString(u"abcd"));
    EXPECT_EQ(Sel(), (Selection{4, 4}));
}

TEST_F(LookAheadEditTest, NonPrintableCharactersAreNeverCompleted) {
    CompletingEdit e;
    Create(e);
    // The text is one that the word list could complete, so a lookup made by mistake would show up
    // in the records.
    SetText(u"D", 1);
    for (int ch : {8, 9, 10, 13, 27, 0x7F, 0}) {
        EXPECT_FALSE(e.HandleCharacterAddition(ch, TRUE)) << ch;
    }
    qvtest::PressKey(VK_BACK);
    qvtest::PressKey(VK_RETURN);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(e.asked.empty());
    EXPECT_EQ(Text(), CString());  // Backspace did its usual work
}

TEST_F(LookAheadEditTest, WithLookAheadSwitchedOffTheEditIsPlainButReportsArrows) {
    // Set before the edit is created and put back by TearDown.
    g_bAllowLookAheadInProduct = 0;
    CompletingEdit e;
    Create(e);
    Type(u"dw");
    EXPECT_EQ(Text(), CString(u"dw"));
    EXPECT_TRUE(e.asked.empty());
    qvtest::PressKey(VK_DOWN);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.arrowKeys, (std::vector<std::pair<WPARAM, LPARAM>>{{kEditId, VK_DOWN}}));
}

TEST_F(LookAheadEditTest, UpAndDownAreSentToTheParentAtOnce) {
    CompletingEdit e;
    Create(e);
    e.SendMessage(WM_KEYDOWN, VK_UP, 1);  // sent, not posted: no pumping needed
    EXPECT_EQ(parent.arrowKeys, (std::vector<std::pair<WPARAM, LPARAM>>{{kEditId, VK_UP}}));
    // Reporting the key to the parent does not replace the edit's own handling of it.
    EXPECT_EQ(e.defaultKeys, std::vector<UINT>{WM_KEYDOWN});  // and the edit still handles the key
    for (UINT vk : {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_DOWN}) qvtest::PressKey(vk);
    qvtest::PumpUntilIdle();
    // Of these seven keys only Down is reported, and just once for a press and release, so the
    // key-up sends nothing.
    EXPECT_EQ(parent.arrowKeys, (std::vector<std::pair<WPARAM, LPARAM>>{{kEditId, VK_UP}, {kEditId, VK_DOWN}}));
}

TEST_F(LookAheadEditTest, AReadOnlyEditNeverCompletes) {
    SubstitutingEdit e;
    Create(e, ES_AUTOHSCROLL | ES_READONLY);
    SetText(u"BOOL", 0);
    // With this class the d takes the ordinary path and the blank the substituted one, so a single
    // input checks that neither writes to a read-only edit.
    Type(u"d ");
    EXPECT_EQ(Text(), CString(u"BOOL"));
    EXPECT_TRUE(e.asked.empty());
    EXPECT_FALSE(Modified());
}

TEST_F(LookAheadEditTest, ASubstitutedCharacterIsWrittenWithTheCaretJustAfterIt) {
    SubstitutingEdit e;
    Create(e);
    SetText(u"abcd", 2);
    // The message being handled still carries the blank, and MFC's default OnChar works from that
    // message and not from the arguments it is given. The edit therefore has to write the
    // underscore itself and set the caret to 3, just after it.
    Type(u" ");
    EXPECT_EQ(Text(), CString(u"ab_cd"));
    EXPECT_EQ(Sel(), (Selection{3, 3}));  // the rest of the text is not selected
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(qvtest::Caret().Visible());

    // A lookup answer that is not applied is not written either.
    e.forcedAnswer = u"x";
    Type(u" ");
    EXPECT_EQ(Text(), CString(u"ab__cd"));
    EXPECT_EQ(Sel(), (Selection{4, 4}));
}

TEST_F(LookAheadEditTest, ASubstitutedCharacterWithACompletionSelectsTheTail) {
    SubstitutingEdit e;
    Create(e);
    Type(u"m");
    EXPECT_EQ(Text(), CString(u"MY_TAG"));
    // The y replaces the selected tail and completes again, leaving "_TAG" selected. The blank,
    // passed on as an underscore, replaces that in turn, so the lookup is asked for "MY_" and the
    // selection starts at 3.
    Type(u"y ");
    EXPECT_EQ(e.asked.back(), CString(u"MY_"));
    EXPECT_EQ(Text(), CString(u"MY_TAG"));
    EXPECT_EQ(Sel(), (Selection{3, 6}));
}

TEST_F(LookAheadEditTest, AutoRepeatedCompletionsLeaveTheCaretShownAfterOneKeyUp) {
    CompletingEdit e;
    Create(e);
    for (int i = 0; i < 3; ++i) qvtest::KeyDown('A');  // the key repeats
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Text(), CString(u"AAAA"));
    EXPECT_EQ(Sel(), (Selection{3, 4}));
    EXPECT_EQ(e.asked.size(), 3u);
    // Windows counts the calls that hide a caret, and each needs one that shows it. Three
    // completions must add only one to the count, since a single key-up follows; hiding at each
    // repeat would leave the caret invisible after the release.
    EXPECT_EQ(qvtest::Caret().hideCount, 1);
    qvtest::KeyUp('A');
    qvtest::PumpUntilIdle();
    EXPECT_EQ(qvtest::Caret().hideCount, 0);
    EXPECT_EQ(qvtest::Caret().position.x, CaretXAfter(u"AAA"));
}

TEST_F(LookAheadEditTest, AKeyUpShowsOnlyACaretThisEditHid) {
    CompletingEdit e;
    Create(e);
    ::HideCaret(e.GetSafeHwnd());  // hidden by someone else
    qvtest::PressKey('X');
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Text(), CString(u"x"));
    // No word begins with x, so this edit has not hidden the caret itself. Its key-up must leave
    // the other hide in place, or it would upset the balance of whoever made that call.
    EXPECT_EQ(qvtest::Caret().hideCount, 1);
    ::ShowCaret(e.GetSafeHwnd());
    EXPECT_TRUE(qvtest::Caret().Visible());
}

TEST_F(LookAheadEditTest, InAScrolledEditTheCaretStandsAfterTheTypedCharacterAsDrawn) {
    CompletingEdit e;
    // At 60 pixels the word does not fit, which forces the view to scroll.
    Create(e, ES_AUTOHSCROLL, 60);
    e.words = {u"ABCDEFGHIJKLMNOPQRSTUV"};
    Type(u"abcdefghijklmnopqrs");
    qvtest::KeyDown('T');  // completes to the word with "UV" selected; the view scrolls to its end
    qvtest::PumpUntilIdle();
    // For a single-line edit this message returns the index of the first visible character, not of
    // a line.
    const int first = static_cast<int>(e.SendMessage(EM_GETFIRSTVISIBLELINE));
    ASSERT_GT(first, 0);
    ASSERT_LE(first, 19);
    qvtest::KeyUp('T');
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Sel(), (Selection{20, 22}));
    // T is the 20th letter, so the caret belongs at index 20. What is drawn to its left runs from
    // the first visible character up to there, which is 20 - first characters; measuring from the
    // start of the text would put the caret too far right.
    const int x = CaretXAfter(Text().Mid(first, 20 - first));
    EXPECT_EQ(qvtest::Caret().position.x, x);
    CRect client;
    e.GetClientRect(&client);
    EXPECT_LT(x, client.right);
}

TEST_F(LookAheadEditTest, KeysThatTheTextRefusesAreSwallowed) {
    CompletingEdit e;
    Create(e);
    SetText(u"abc", 3);
    // The text already has three characters, so the next one is refused.
    e.refuseAtLength = 3;
    e.defaultKeys.clear();
    qvtest::PressKey('Q');  // alphanumeric and refused: neither key message reaches the edit
    qvtest::PressKey(VK_LEFT);  // not alphanumeric: both do
    qvtest::PumpUntilIdle();
    EXPECT_EQ(e.defaultKeys, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
}

TEST_F(LookAheadEditTest, XmlGetStringDescribesTextAndReadOnlyState) {
    CompletingEdit e;
    Create(e);
    SetText(u"A&B<C", 0);
    EXPECT_EQ(Xml(e),
              CString(u"<TrkEdit><text>A&amp;B&lt;C</text><readonly>false</readonly></TrkEdit>"));
    // The read-only state is changed on the living window, and the second description has to
    // follow it. In both, the ampersand and the less-than sign of the text are escaped so that
    // they cannot be taken for markup.
    e.SendMessage(EM_SETREADONLY, TRUE);
    EXPECT_EQ(Xml(e),
              CString(u"<TrkEdit><text>A&amp;B&lt;C</text><readonly>true</readonly></TrkEdit>"));
}

}  // namespace

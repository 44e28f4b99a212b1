// The intelli edit: the parser's key token and argument for a caret (quoted runs, delimiter
// and skip lists), and the parameter tip as the user sees it: shown beside the token with
// the current argument in bold, moved, hidden (a selection, past the last argument, focus
// loss, deactivation), never active, kept on the monitor's work area.
#include "controls/edits/intelli_edit_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/input.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/virtual_keys.h"

namespace {

constexpr UINT kEditId = 100;

// A parser whose owner's map is a fixed set of upper-case tokens.
class FixedParser : public CIntelliTextParser {
public:
    FixedParser() : CIntelliTextParser(nullptr) {}
    std::vector<CString> keys{u"TON", u"MOV"};

protected:
    BOOL IsKeyTokenText(const CString& upper) override {
        for (const CString& k : keys)
            if (k == upper) return TRUE;
        return FALSE;
    }
};

TEST(IntelliTextParser, FindsTheTokenAndTheArgumentOfTheCaret) {
    struct Case {
        const char16_t* text;
        int caret;
        BOOL found;
        const char16_t* token;
        int tokenPos, argIndex;
    } cases[] = {
        {u"TON Timer_1 Preset", 18, TRUE, u"TON", 0, 2},
        {u"TON Timer_1 Preset", 14, TRUE, u"TON", 0, 2},
        {u"TON Timer_1 Preset", 2, TRUE, u"TON", 0, 0},  // in the token itself
        {u"ton Timer_1", 6, TRUE, u"TON", 0, 1},         // any letter case
        {u"TON ", 4, TRUE, u"TON", 0, 1},                // after a delimiter: the next, empty word
        {u"x MOV \"a b\" c", 13, TRUE, u"MOV", 2, 2},    // a quoted run is one word
        {u"MOV \"a b c", 9, TRUE, u"MOV", 0, 1},         // inside a quote: before its opening
        {u"abc def", 7, FALSE, u"", -1, -1},
        {u"", 0, FALSE, u"", -1, -1},
        {u" TON a", 6, TRUE, u"TON", 1, 1},  // a first character that is a delimiter
    };
    FixedParser parser;
    for (const Case& c : cases) {
        CIntelliTextParser::Result r = parser.ParseText(c.text, c.caret);
        EXPECT_EQ(r.found, c.found) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        if (!c.found) continue;
        EXPECT_EQ(r.token, CString(c.token));
        EXPECT_EQ(r.tokenPos, c.tokenPos);
        EXPECT_EQ(r.argIndex, c.argIndex) << c.caret;
    }
    // Other delimiters and skip characters.
    parser.SetTokenDelimiterList(u",");
    EXPECT_EQ(parser.ParseText(u"TON,a,b", 7).argIndex, 2);
    parser.SetSkipTokenList(u"'");
    EXPECT_EQ(parser.ParseText(u"TON,'a,b',c", 11).argIndex, 2);
}

class IntelliEditTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(100, 100, 600, 300), nullptr, 0));
        ::SetActiveWindow(parent.GetSafeHwnd());
        ASSERT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 410, 34), &parent, kEditId));
        CStringArray strings;
        strings.Add(u"TON ");
        strings.Add(u"Timer ");
        strings.Add(u"Preset ");
        strings.Add(u"Accum");
        edit.AddTokenList(u"TON", strings);
    }
    void TearDown() override {
        edit.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Type(const char16_t* text) {
        ::SetFocus(edit.GetSafeHwnd());
        qvtest::TypeText(text);
        qvtest::PumpUntilIdle();
    }
    bool TipShown() {
        HWND tip = edit.GetIntelliTip().GetSafeHwnd();
        return tip && ::IsWindow(tip) && ::IsWindowVisible(tip);
    }
    CRect TipRect() {
        CRect r;
        ::GetWindowRect(edit.GetIntelliTip().GetSafeHwnd(), &r);
        return r;
    }

    CWnd parent;
    AF_CIntelliEditCtrl edit;
};

TEST_F(IntelliEditTest, WithoutAParserNoTipIsShown) {
    Type(u"TON Timer_1 ");
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(edit.IsKeyToken(u"ton"));
    EXPECT_TRUE(edit.IsKeyToken(u"TON"));
}

TEST_F(IntelliEditTest, TheTipFollowsTheArgumentsAndBoldsTheCurrentOne) {
    edit.SetDefaultTextParser();
    Type(u"ton");
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(edit.GetIntelliTip().GetHighlightTextIndex(), 0);
    // Below the edit, starting at the token's first character.
    CRect er;
    ::GetWindowRect(edit.GetSafeHwnd(), &er);
    CRect tr = TipRect();
    EXPECT_EQ(tr.top, er.bottom);
    EXPECT_GT(tr.Width(), 20);
    Type(u" Timer_1 Pre");
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(edit.GetIntelliTip().GetHighlightTextIndex(), 2);
    // The bold string widens the tip: its own text drawn heavier than the others.
    int widthAtPreset = TipRect().Width();
    Type(u"set Acc");
    EXPECT_EQ(edit.GetIntelliTip().GetHighlightTextIndex(), 3);
    EXPECT_NE(TipRect().Width(), widthAtPreset);
    // Past the last argument it goes, and it never was active.
    EXPECT_NE(::GetActiveWindow(), edit.GetIntelliTip().GetSafeHwnd());
    Type(u"um More");
    EXPECT_FALSE(TipShown());
}

TEST_F(IntelliEditTest, ASelectionFocusLossAndDeactivationHideTheTip) {
    edit.SetDefaultTextParser();
    Type(u"TON T");
    ASSERT_TRUE(TipShown());
    // A selection (Shift+Left) hides it at the key-up.
    qvtest::KeyDown(VK_SHIFT);
    qvtest::PressKey(VK_LEFT);
    qvtest::KeyUp(VK_SHIFT);
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(TipShown());
    qvtest::PressKey(VK_END);
    qvtest::PumpUntilIdle();
    ASSERT_TRUE(TipShown());
    ::SetFocus(parent.GetSafeHwnd());
    EXPECT_FALSE(TipShown());
    Type(u"x");
    ASSERT_TRUE(TipShown());
    edit.SendMessage(WM_NCACTIVATE, FALSE);
    EXPECT_FALSE(TipShown());
}

TEST_F(IntelliEditTest, TheTipNeverTakesFocusOrActivationAndClicksDoNothing) {
    edit.SetDefaultTextParser();
    Type(u"TON ");
    ASSERT_TRUE(TipShown());
    HWND tip = edit.GetIntelliTip().GetSafeHwnd();
    EXPECT_EQ(::SendMessageW(tip, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    EXPECT_EQ(::SendMessageW(tip, WM_NCHITTEST, 0, 0), HTCLIENT);
    CRect r = TipRect();
    qvtest::ClickAt(r.left + 3, r.top + 3);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    EXPECT_TRUE(TipShown());
}

TEST_F(IntelliEditTest, ANewTipNearTheRightEdgeFitsWithItsFinalWidthAndNeverPassesTheWorkAreasLeft) {
    // A second monitor to the left, at negative coordinates, as the primary's neighbour.
    qvtest::SetMonitors(
        {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true}, {{-1024, 0, 0, 768}, {-1024, 0, 0, 738}, false}});
    edit.SetDefaultTextParser();
    // The edit's token starts near the primary monitor's right edge.
    ::SetWindowPos(parent.GetSafeHwnd(), nullptr, 1200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Type(u"TON");
    ASSERT_TRUE(TipShown());
    CRect tr = TipRect();
    EXPECT_EQ(tr.right, 1280);  // placed with the width it has once shown
    EXPECT_GT(tr.Width(), 20);
    // On the left monitor, beyond x 0: held by that work area's left edge, not by x 0.
    ::SetWindowPos(parent.GetSafeHwnd(), nullptr, -1100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    edit.SetWindowText(u"");
    Type(u"TON");
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipRect().left, -1024);
}

TEST_F(IntelliEditTest, ATipAboveTheEditEndsAtItsTop) {
    edit.SetDefaultTextParser();
    edit.PlaceIntelliTipBelow(FALSE);
    Type(u"TON T");
    ASSERT_TRUE(TipShown());
    CRect er;
    ::GetWindowRect(edit.GetSafeHwnd(), &er);
    EXPECT_EQ(TipRect().bottom, er.top);
    EXPECT_EQ(edit.GetItemCount(), 1);
    edit.ResetTokenList();
    Type(u"x");
    EXPECT_FALSE(TipShown());
}

}  // namespace

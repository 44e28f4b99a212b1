// In-place tooltips: a clipped item's full text appears only after the pointer has rested
// twice on it, lies exactly over the item, stays while the pointer moves within the item and
// goes as soon as the text under the pointer changes.
#include <string>

#include "tree_list_box_input_fixture.h"
#include "win32/tooltips.h"

namespace tree_input_test {
namespace {

const char16_t kLongTag[] = u"Conveyor_Main_Drive_Belt_Speed_Setpoint_In_Metres_Per_Second";
const char16_t kOtherLongTag[] = u"Mixer_Agitator_Motor_Overload_Fault_Acknowledge_Request";

class TreeTipTest : public TreeInputTest {
protected:
    void SetUp() override {
        TreeInputTest::SetUp();
        MakeTree(0, 120, 200);  // narrow: the long tags are clipped
        Add(u"Tags");
        program = Add(u"Program", -1, true);
        Add(kLongTag, program, true);
        Add(kOtherLongTag, program, true);
        ASSERT_EQ(tree.GetCount(), 4);
    }
    int RowMiddle(int row) { return row * RowHeight() + RowHeight() / 2; }
    // Two mouse messages on the same spot of a row, then the initial delay.
    void Rest(int row, int x) {
        MoveTo(x, RowMiddle(row));
        Pump();
        MoveTo(x + 1, RowMiddle(row));
        Pump();
        qvtest::AdvanceClock(200);
        Pump();
    }
    bool TipShown() { return tree.TipWindow() && ::IsWindowVisible(tree.TipWindow()); }
    std::u16string TipText() {
        WCHAR buffer[600] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = tree.m_hWnd;
        tool.uId = 0;
        tool.lpszText = buffer;
        ::SendMessageW(tree.TipWindow(), TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
        return buffer;
    }
    // Where the tip window must sit for its text to start at the given client point.
    POINT TipPlaceFor(int clientX, int clientTop) {
        POINT p = Screen(clientX, clientTop);
        RECT r{p.x, p.y, p.x + 50, p.y + 10};
        ::SendMessageW(tree.TipWindow(), TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return POINT{r.left, p.y - 1};
    }
    int program = -1;
};

TEST_F(TreeTipTest, TheToolTipIsMadeWithTheControl) {
    ASSERT_NE(tree.TipWindow(), nullptr);
    EXPECT_TRUE(::GetWindowLongW(tree.TipWindow(), GWL_STYLE) & TTS_ALWAYSTIP);
    // Made in OnCreate, owned by the control's top-level window (a child cannot own a pop-up).
    EXPECT_EQ(::GetWindow(tree.TipWindow(), GW_OWNER), owner.m_hWnd);
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 1);
    EXPECT_EQ(tree.ToolTip()->GetMaxTipWidth(), 32767);
    EXPECT_EQ(tree.ToolTip()->GetDelayTime(TTDT_INITIAL), 200);
    EXPECT_EQ(tree.ToolTip()->GetDelayTime(TTDT_RESHOW), 200);
    EXPECT_EQ(tree.ToolTip()->GetDelayTime(TTDT_AUTOPOP), 32767);
    // One rectangle tool with id 0 over the whole control, its text asked for, transparent.
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = tree.m_hWnd;
    tool.uId = 0;
    ASSERT_TRUE(tree.ToolTip()->GetToolInfo(&tool));
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKW);
    EXPECT_EQ(tool.uFlags & (TTF_TRANSPARENT | TTF_IDISHWND), TTF_TRANSPARENT);
    RECT client{};
    ::GetClientRect(tree.m_hWnd, &client);
    EXPECT_EQ(tool.rect.left, client.left);
    EXPECT_EQ(tool.rect.top, client.top);
}

TEST_F(TreeTipTest, AClippedItemsTipNeedsTwoRestsOnItsTextAndLiesExactlyOverIt) {
    // One mouse message and a long wait: no tip, and the tool is gone.
    MoveTo(80, RowMiddle(2));
    Pump();
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 0);
    qvtest::AdvanceClock(1000);
    Pump();
    EXPECT_FALSE(TipShown());

    // The second message on the same text brings the tool back; the initial delay shows it.
    MoveTo(81, RowMiddle(2));
    Pump();
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 1);
    qvtest::AdvanceClock(199);
    Pump();
    EXPECT_FALSE(TipShown());
    qvtest::AdvanceClock(1);
    Pump();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), kLongTag);

    // A child's text starts after its level, the tree lines and the child gap: 16 + 19 + 4.
    EXPECT_EQ(tree.TipRow(), 2);
    EXPECT_EQ(tree.TipRect().left, 39);
    EXPECT_EQ(tree.TipRect().top, 2 * RowHeight());
    RECT tip{};
    ::GetWindowRect(tree.TipWindow(), &tip);
    POINT place = TipPlaceFor(39, 2 * RowHeight());
    EXPECT_EQ(tip.left, place.x);
    EXPECT_EQ(tip.top, place.y);
    EXPECT_GT(tip.right - tip.left, 200) << "the whole text, wider than the control";

    // Moving within the item keeps the tip up.
    MoveTo(120, RowMiddle(2));
    Pump();
    MoveTo(60, RowMiddle(2) + 2);
    Pump();
    EXPECT_TRUE(TipShown());

    // Another item hides it at once, until the pointer rests there in turn.
    MoveTo(80, RowMiddle(3));
    Pump();
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 0);
    qvtest::AdvanceClock(500);
    Pump();
    EXPECT_FALSE(TipShown());
    MoveTo(82, RowMiddle(3));
    Pump();
    qvtest::AdvanceClock(200);
    Pump();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), kOtherLongTag);
    ::GetWindowRect(tree.TipWindow(), &tip);
    EXPECT_EQ(tip.top, TipPlaceFor(39, 3 * RowHeight()).y);
}

TEST_F(TreeTipTest, TextsThatFitAndPressedButtonsShowNoTip) {
    Rest(0, 30);  // "Tags" fits
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 0);
    Rest(3, 10);  // left of the child's text: nothing under the pointer
    EXPECT_FALSE(TipShown());

    // With the button held, mouse messages are only relayed: no tool comes back.
    MoveTo(80, RowMiddle(2));
    Pump();
    qvtest::ButtonDown();
    Pump();
    MoveTo(81, RowMiddle(2));
    Pump();
    EXPECT_EQ(tree.ToolTip()->GetToolCount(), 0);
    qvtest::ButtonUp();
    Pump();
    qvtest::AdvanceClock(300);
    Pump();
    EXPECT_FALSE(TipShown());
}

TEST_F(TreeTipTest, AClickPutsTheTipAway) {
    Rest(2, 80);
    ASSERT_TRUE(TipShown());
    ClickRow(2, 80);
    EXPECT_FALSE(TipShown());
}

TEST_F(TreeTipTest, TheTipTextIsCutTo499UnitsAndOnlyThisControlsTooltipIsAnswered) {
    std::u16string huge(600, u'W');
    Add(huge.c_str(), program);
    Rest(4, 80);
    ASSERT_EQ(tree.TipRow(), 4);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tree.TipWindow();
    info.hdr.code = TTN_NEEDTEXTW;
    LRESULT result = 0;
    ASSERT_TRUE(tree.GetToolTipText(&info, &result));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::u16string(info.lpszText), huge.substr(0, 499));

    // A request from another window is not this control's.
    NMTTDISPINFOW other{};
    other.hdr.hwndFrom = owner.m_hWnd;
    result = 7;
    EXPECT_FALSE(tree.GetToolTipText(&other, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(other.lpszText, nullptr);
}

TEST_F(TreeTipTest, TheToolTipIsMadeAgainWhenItsWindowIsGone) {
    ::DestroyWindow(tree.TipWindow());
    ASSERT_FALSE(tree.TipWindow() && ::IsWindow(tree.TipWindow()));
    Rest(2, 80);
    ASSERT_TRUE(tree.TipWindow() && ::IsWindow(tree.TipWindow()));
    EXPECT_TRUE(TipShown());
}

// The text under a point, column by column.
class TreeTextUnderPointTest : public TreeInputTest {
protected:
    void SetUp() override {
        TreeInputTest::SetUp();
        MakeTree();
    }
    void Stops(std::initializer_list<WORD> stops) {
        CWordArray a;
        for (WORD s : stops) a.Add(s);
        tree.SetTabStops(a);
    }
    std::pair<std::u16string, int> Under(int x, int row = 0) {
        int column = 99;
        CString text = tree.GetTextUnderPoint(CPoint(x, 2), row, column);
        return {std::u16string(text.GetString()), column};
    }
};

TEST_F(TreeTextUnderPointTest, PlainTexts) {
    Add(u"Tags");
    Add(kLongTag);
    using R = std::pair<std::u16string, int>;
    EXPECT_EQ(Under(30, 0), R(u"", -1)) << "fits";
    EXPECT_EQ(Under(30, 1), R(kLongTag, 0));
    EXPECT_EQ(Under(10, 1), R(u"", -1)) << "left of the text";
    EXPECT_EQ(Under(30, 5), R(u"", 0)) << "no such row";
    EXPECT_EQ(Under(0, 7), R(u"", -1));
    tree.DrawTreeLines(false);  // the text starts 19 pixels further left
    EXPECT_EQ(Under(10, 1), R(kLongTag, 0));
}

TEST_F(TreeTextUnderPointTest, TabbedTextsByColumn) {
    Add(u"Belt_Speed_Setpoint_Of_The_Main_Conveyor\tREAL");
    Add(u"A\tLong_second_column_text_of_a_tag\tC");
    Add(u"Short\tDINT");
    using R = std::pair<std::u16string, int>;
    Stops({0, 120});
    EXPECT_EQ(Under(60, 0), R(u"Belt_Speed_Setpoint_Of_The_Main_Conveyor", 0));
    EXPECT_EQ(Under(150, 0), R(u"", -1)) << "REAL fits the last column";
    EXPECT_EQ(Under(60, 2), R(u"", -1));
    Stops({0, 100, 150});
    EXPECT_EQ(Under(120, 1), R(u"Long_second_column_text_of_a_tag", 1));
    EXPECT_EQ(Under(160, 1), R(u"", -1)) << "C in the last column";
    Stops({0});  // one tab stop: the first column without a fit test
    EXPECT_EQ(Under(60, 2), R(u"Short", 0));

    // Outside column mode the columns follow each other at their measured widths.
    tree.DisplayInColumns(false);
    Stops({0, 40});
    int column = -1;
    EXPECT_EQ(tree.GetTabbedTextUnderPoint(CPoint(1, 0), CString(u"A\tB"), &column), CString(u"A"));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(tree.GetTabbedTextUnderPoint(CPoint(400, 0), CString(u"A\tB"), &column), CString());
    tree.DisplayInColumns(true);
    EXPECT_EQ(tree.GetTabbedTextUnderPoint(CPoint(50, 0), CString(u"A\t\tB"), &column), CString(u"B"))
        << "empty columns are dropped";
    EXPECT_EQ(column, 1);
}

TEST_F(TreeTextUnderPointTest, TheFitIsMeasuredWithAFreshContextsDefaultFontNotTheControls) {
    const CString text(u"Conveyor_Speed");
    HDC dc = ::GetDC(tree.m_hWnd);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    ::ReleaseDC(tree.m_hWnd, dc);
    ASSERT_GT(size.cx, 0);
    LOGFONTW lf{};
    lf.lfHeight = -40;
    CFont big;
    big.CreateFontIndirect(&lf);
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(big)), FALSE);
    EXPECT_TRUE(tree.DoesTextFitWithinRect(text, 10, 10 + size.cx));
    EXPECT_FALSE(tree.DoesTextFitWithinRect(text, 10, 9 + size.cx));
}

}  // namespace
}  // namespace tree_input_test

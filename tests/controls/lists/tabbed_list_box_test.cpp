// The tabbed list box: columns at the tab stops with " ... " ending at the stop, its colours,
// tips over exactly the clipped cells, the header that sets the stops, and the hit tests.
#include <gmock/gmock.h>

#include "controls/lists/tabbed_list_fixture.h"

namespace tabbed_list_test {
namespace {

using ::testing::ElementsAre;

class TabbedListTest : public TabbedListFixture {
protected:
    // Draws one row into a recording canvas as the list box would be asked to.
    std::vector<qvtest::GdiRecord> DrawRow(const std::u16string& text, UINT state, qvtest::Canvas& canvas) {
        list->ResetContent();
        list->AddString(text.c_str());
        canvas = qvtest::CreateCanvas(kListWidth, 16, RGB(1, 2, 3));
        ::SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(list->SendMessage(WM_GETFONT)));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = list->m_hWnd;
        dis.hDC = canvas.dc;
        dis.rcItem = RECT{0, 0, kListWidth, 16};
        qvtest::StartRecording(canvas.dc);
        list->DrawItem(&dis);
        return qvtest::Recording(canvas.dc);
    }
    static std::vector<std::pair<std::u16string, LONG>> Cells(const std::vector<qvtest::GdiRecord>& records) {
        std::vector<std::pair<std::u16string, LONG>> out;
        for (const auto& r : records)
            if (r.operation == "DrawTextW") out.emplace_back(r.text, static_cast<LONG>(r.args[0]));
        return out;
    }
    void SetStops(std::initializer_list<WORD> stops) {
        CWordArray a;
        for (WORD w : stops) a.Add(w);
        list->SetTabStops(a);
    }
};

TEST_F(TabbedListTest, ColumnsStartAtTheStopsAndAClippedOneEndsInDotsAtTheNextStop) {
    Make();
    SetStops({11, 33, 150});
    qvtest::Canvas canvas;
    auto records = DrawRow(u"Conveyor_Motor_Running\tBOOL\tLocal", 0, canvas);
    EXPECT_THAT(Cells(records), ElementsAre(std::pair<std::u16string, LONG>{u"Conveyor_Motor_Running", 0},
                                            std::pair<std::u16string, LONG>{u"BOOL", 33},
                                            std::pair<std::u16string, LONG>{u"Local", 150}));
    std::vector<qvtest::GdiRecord> marks;
    for (const auto& r : records)
        if (r.operation == "ExtTextOutW" && r.text == u" ... ") marks.push_back(r);
    ASSERT_EQ(marks.size(), 1u);  // BOOL fits; the last stop's column is never marked
    EXPECT_EQ(marks[0].args[5], 33);                       // the opaque rectangle ends at the stop
    EXPECT_NE(marks[0].args[2] & ETO_OPAQUE, 0);
    SIZE mark{};
    ::GetTextExtentPoint32W(canvas.dc, u" ... ", 5, &mark);
    EXPECT_EQ(marks[0].args[0] + mark.cx, 33);              // the text ends there too
    // Nothing of column 0's text shows past the stop: after "BOOL" the row is background.
    SIZE bool_{};
    ::GetTextExtentPoint32W(canvas.dc, u"BOOL", 4, &bool_);
    for (int x = 33 + bool_.cx + 2; x < 150; ++x)
        for (int y = 0; y < 16; ++y) ASSERT_EQ(canvas.Pixel(x, y), ::GetSysColor(COLOR_WINDOW)) << x << "," << y;
}

TEST_F(TabbedListTest, RunsAndLeadingTabsMakeNoEmptyColumnsAndExtraTokensAreNotDrawn) {
    Make();
    SetStops({11, 60});
    qvtest::Canvas canvas;
    EXPECT_THAT(Cells(DrawRow(u"A\t\tB", 0, canvas)),
                ElementsAre(std::pair<std::u16string, LONG>{u"A", 0}, std::pair<std::u16string, LONG>{u"B", 60}));
    EXPECT_THAT(Cells(DrawRow(u"\tA", 0, canvas)), ElementsAre(std::pair<std::u16string, LONG>{u"A", 0}));
    EXPECT_THAT(Cells(DrawRow(u"A\tB\tC", 0, canvas)),
                ElementsAre(std::pair<std::u16string, LONG>{u"A", 0}, std::pair<std::u16string, LONG>{u"B", 60}));
    EXPECT_THAT(Cells(DrawRow(u"no tabs at all", 0, canvas)), ElementsAre(std::pair<std::u16string, LONG>{u"no tabs at all", 0}));
}

TEST_F(TabbedListTest, ColoursForSelectedEnabledAndDisabledRows) {
    Make();
    struct Case {
        bool enabled;
        UINT state;
        int back;
        int text;
    } cases[] = {
        {true, 0, COLOR_WINDOW, COLOR_WINDOWTEXT},
        {true, ODS_SELECTED, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {false, 0, COLOR_BTNFACE, COLOR_GRAYTEXT},
        {false, ODS_SELECTED, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
    };
    for (const Case& c : cases) {
        list->EnableWindow(c.enabled);
        qvtest::Canvas canvas;
        auto records = DrawRow(u"Tag\tDINT", c.state, canvas);
        EXPECT_EQ(canvas.Pixel(kListWidth - 5, 8), ::GetSysColor(c.back)) << c.enabled << c.state;
        for (const auto& r : records) {
            if (r.operation == "DrawTextW") {
                EXPECT_EQ(r.textColor, ::GetSysColor(c.text)) << c.enabled << c.state;
            }
        }
        // The focus rectangle goes round a selected row.
        EXPECT_EQ(!qvtest::FindRecords(canvas.dc, "DrawFocusRect").empty(), (c.state & ODS_SELECTED) != 0);
    }
}

TEST_F(TabbedListTest, ItemsUnderPointsCountPastTheLastRow) {
    Make();
    EXPECT_EQ(list->GetItemFromPoint(CPoint(5, 5)), -1);  // empty
    list->AddString(u"one");
    list->AddString(u"two");
    const int h = RowHeight();
    CPoint below(5, 5 * h + 1);
    EXPECT_EQ(list->GetItemFromPoint(below), 5);
    EXPECT_EQ(list->ItemFromPoint(below), 5);
    int column = 7;
    EXPECT_EQ(list->GetTextUnderPoint(below, 5, column), CString());
    EXPECT_EQ(column, -1);
}

TEST_F(TabbedListTest, TheCellUnderAPoint) {
    Make();
    list->AddString(u"Conveyor\tBOOL\tLocal");
    list->AddString(u"\tlead\ttokens");
    int column = -1;
    struct Case {
        int x;
        const char16_t* text;
        int column;
    } cases[] = {{5, u"", 0}, {11, u"", 0}, {20, u"Conveyor", 0}, {33, u"", 0}, {40, u"BOOL", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(list->GetTextUnderPoint(CPoint(c.x, 2), 0, column), CString(c.text)) << c.x;
        EXPECT_EQ(column, c.column) << c.x;
    }
    // A text that begins with a tab answers by character, without a column: the token around it.
    std::vector<std::u16string> found;
    for (int x = 0; x < 200; ++x) {
        CString text = list->GetTextUnderPoint(CPoint(x, RowHeight() + 2), 1, column);
        EXPECT_EQ(column, -1);
        std::u16string t(static_cast<LPCWSTR>(text));
        if (!t.empty() && (found.empty() || found.back() != t)) found.push_back(t);
    }
    // Past the text's end no character is found, and the whole text is the answer.
    EXPECT_THAT(found, ElementsAre(u"lead", u"tokens", u"\tlead\ttokens"));
}

TEST_F(TabbedListTest, TipsShowAtTheSecondMoveOverExactlyTheClippedCells) {
    Make();
    list->AddString(u"Conveyor_Motor_Running\tBOOL");  // column 0 clipped (wider than 22 pixels)
    list->AddString(u"Ok\tBOOL");                      // fits its column
    Pump();
    const int h = RowHeight();
    MoveTo(20, 2);
    EXPECT_FALSE(TipShown());
    MoveTo(21, 2);  // the second move over the same cell
    qvtest::AdvanceClock(500);
    Pump();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipText(), u"Conveyor_Motor_Running");
    RECT tip{};
    ::GetWindowRect(Tip(), &tip);
    RECT inner = tip;
    list->GetToolTip()->AdjustRect(&inner, FALSE);
    EXPECT_EQ(inner.left, Screen(11, 0).x);  // over the cell, from its stop
    EXPECT_EQ(tip.top, Screen(0, 0).y - 1);
    // Another cell's text hides it; a fitting cell never shows one.
    MoveTo(20, h + 2);
    EXPECT_FALSE(TipShown());
    MoveTo(21, h + 2);
    qvtest::AdvanceClock(500);
    Pump();
    EXPECT_FALSE(TipShown());
}

TEST_F(TabbedListTest, TheHeaderSitsAboveTheListAndItsDragsSetTheStops) {
    Make();
    CStringList titles;
    titles.AddTail(u"Name");
    titles.AddTail(u"Data Type");
    ASSERT_TRUE(list->CreateHeader(77, titles));
    AF_CTabTitleBar* bar = list->GetHeader();
    ASSERT_NE(bar, nullptr);
    CRect r;
    ::GetWindowRect(bar->m_hWnd, &r);
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(kListX, kListY - 18, kListX + kListWidth, kListY + 1));
    CWordArray tabs;
    bar->GetTabArray(&tabs);
    EXPECT_EQ(tabs[1], 33);
    // Drag the separator at 33 to 90 (the bar has a one-pixel border).
    ::SendMessageW(bar->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(33, 5));
    ::SendMessageW(bar->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 5));
    ::SendMessageW(bar->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(90, 5));
    CWordArray stops;
    list->GetTabStops(&stops);
    ASSERT_EQ(stops.GetSize(), 2);
    EXPECT_EQ(stops[0], 11);
    EXPECT_EQ(stops[1], 90);
    EXPECT_TRUE(parent.commands.empty());  // the bar tells the list, not the parent
}

TEST_F(TabbedListTest, HeaderRefusalsFailureAndReplacement) {
    Make();
    CStringList none;
    EXPECT_FALSE(list->CreateHeader(77, none));
    CStringList three;
    three.AddTail(u"A");
    three.AddTail(u"B");
    three.AddTail(u"C");
    EXPECT_FALSE(list->CreateHeader(77, three));  // more titles than stops
    CStringList two;
    two.AddTail(u"A");
    two.AddTail(u"B");
    ASSERT_TRUE(list->CreateHeader(77, two));
    HWND first = list->GetHeader()->m_hWnd;
    ASSERT_TRUE(list->CreateHeader(78, two));
    EXPECT_FALSE(::IsWindow(first));  // replaced, not leaked
    EXPECT_EQ(list->GetHeader()->GetDlgCtrlID(), 78);
    // A list without a parent cannot carry a child bar: FALSE, and the old bar stays.
    ProbeList orphan;
    ASSERT_TRUE(orphan.CreateEx(0, u"LISTBOX", nullptr, WS_POPUP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 100, 100,
                                nullptr, nullptr));
    EXPECT_FALSE(orphan.CreateHeader(5, two));
    EXPECT_EQ(orphan.GetHeader(), nullptr);
    orphan.DestroyWindow();
}

}  // namespace
}  // namespace tabbed_list_test

namespace tabbed_list_test {
namespace {

TEST_F(TabbedListFixture, ThePublicTextProviderAnswersOnlyItsOwnTooltip) {
    Make();
    list->AddString(u"Conveyor_Motor_Running\tBOOL");
    Pump();
    MoveTo(20, 2);
    NMTTDISPINFOW foreign{};
    foreign.hdr.hwndFrom = parent.m_hWnd;
    LRESULT result = 5;
    EXPECT_FALSE(list->GetToolTipText(&foreign, &result));
    EXPECT_EQ(result, 0);
    NMTTDISPINFOW own{};
    own.hdr.hwndFrom = Tip();
    EXPECT_TRUE(list->GetToolTipText(&own, &result));
    EXPECT_EQ(result, 1);
    ASSERT_NE(own.lpszText, nullptr);
    EXPECT_EQ(std::u16string(own.lpszText), u"Conveyor_Motor_Running");
}

}  // namespace
}  // namespace tabbed_list_test

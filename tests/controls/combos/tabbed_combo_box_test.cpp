// The tabbed combo box: the list attached at its first colour request, items reaching the list
// window before that too, drop-down sizing and placement, the edit's Enter and Escape, select-all
// and case-blind completion.
#include "controls/combos/tabbed_combo_box.h"

#include <gmock/gmock.h>

#include "controls/combos/combo_fixture.h"
#include "controls/combos/tabbed_drop_down.h"
#include "qvtest/screen.h"
#include "win32/monitors.h"
#include "win32/text_output.h"

namespace combo_test {
namespace {

// Covers the drop-down's placement as plain arithmetic first, then a live combo box on the
// fixture's parent window. Each live test calls Make and Fill, then pumps messages so the combo
// paints and its edit object gets attached; only after that do the tests use the edit or drop the
// list. Expected positions in the live tests are computed from the real windows, fonts and item
// heights instead of being fixed numbers. Item indexes rely on the order in which Fill adds its
// names.
TEST(TabbedDropDownTest, SixRowsBelowOrAboveAndWideEnoughInsideTheWorkArea) {
    const RECT work{0, 0, 1280, 994};
    struct Case {
        const char* what;
        RECT list;
        RECT edit;
        int count;
        int width;
        RECT expected;
    } cases[] = {
        {"six items keep the control's height", {100, 120, 200, 150}, {100, 100, 200, 120}, 6, 0, {100, 120, 200, 150}},
        {"seven grow to six rows below", {100, 120, 200, 150}, {100, 100, 200, 120}, 7, 0, {100, 120, 200, 180}},
        {"near the bottom: above the edit", {100, 960, 200, 990}, {100, 940, 200, 960}, 7, 0, {100, 880, 200, 940}},
        {"a list above the edit grows upwards", {100, 60, 200, 90}, {100, 90, 200, 110}, 9, 0, {100, 30, 200, 90}},
        {"widened to the widest item", {100, 120, 200, 220}, {100, 100, 200, 120}, 3, 250, {100, 120, 350, 220}},
        {"moved left at the edge", {1200, 120, 1260, 220}, {1200, 100, 1260, 120}, 3, 200, {1080, 120, 1280, 220}},
    };
    for (const Case& c : cases) {
        // Rows are 10 high, so six need 60. Seven items grow the list from 120 to 180, while six
        // keep the 30 they had. From 960 it would reach 1020, past 994, so it moves above the edit
        // to 940 - 60 = 880. A list already above the edit keeps its bottom at 90 and rises to 30.
        // A width of 200 from 1200 passes 1280 by 120, so left becomes 1080.
        qv::combos::TabbedDropDown in{c.list, c.edit, c.count, 10, c.width, work};
        RECT r = qv::combos::PlaceTabbedDropDown(in);
        EXPECT_TRUE(::EqualRect(&r, &c.expected)) << c.what << ": " << r.left << "," << r.top << "," << r.right << ","
                                                  << r.bottom;
    }
}

// Keeps the characters given to OnEditReturn in order of arrival, so a test can check both that
// they came and in which sequence.
struct RecordingCombo : AF_CTabbedComboBoxEx {
    std::vector<UINT> returns;
    BOOL OnEditReturn(UINT ch) override {
        returns.push_back(ch);
        return TRUE;
    }
};

class TabbedComboTest : public ComboFixture {
protected:
    void SetUp() override {
        ComboFixture::SetUp();
        // Building the combo in place gives each test a fresh object, and TearDown can end its
        // life before the base fixture's own teardown.
        combo.emplace();
    }
    void TearDown() override {
        // The window goes while the C++ object still exists, so messages sent during destruction
        // find it alive. The check covers a test that has already destroyed the window, or one
        // where creation failed.
        if (combo->m_hWnd) combo->DestroyWindow();
        combo.reset();
        ComboFixture::TearDown();
    }
    void Make(int x = 10, int y = 10, int width = 120, int height = 200) {
        // For a drop-down combo the height includes the dropped list, so it sets the list's
        // starting size. CBS_HASSTRINGS makes the owner-drawn box store the texts, which string
        // searches need. There is no CBS_SORT, so items stay in insertion order.
        ASSERT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                  CRect(x, y, x + width, y + height), &parent, kComboId));
    }
    void Fill(int n) {
        const char16_t* names[] = {u"Conveyor_Motor\tBOOL", u"Conveyor_Speed\tREAL", u"Line_Count\tDINT",
                                   u"Alarm_Horn\tBOOL", u"Batch_ID\tSTRING", u"Recipe\tUDT_Recipe",
                                   u"Zone_Temp\tREAL", u"Valve_Open\tBOOL", u"Motor_Amps\tREAL"};
        // Past nine items the names repeat from the start.
        for (int i = 0; i < n; ++i) combo->AddString(names[i % 9]);
    }
    void DropDown() {
        combo->ShowDropDown(TRUE);
        Pump();
    }
    std::optional<RecordingCombo> combo;
};

TEST_F(TabbedComboTest, ItemsReachTheListBeforeItIsAttachedAndTheFirstColourRequestAttachesIt) {
    Make();
    Fill(3);  // the list window is not attached yet
    EXPECT_EQ(combo->GetTabbedList().m_hWnd, nullptr);
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->InsertString(0, u"Alpha\tINT"), 0);
    // The search starts at the top with -1; Line_Count was at 2 and the insertion at 0 pushed it
    // to 3.
    EXPECT_EQ(combo->FindString(-1, u"line"), 2 + 1);
    Pump();  // the combo paints: the edit asks for its colours
    ASSERT_NE(combo->GetTabbedEdit(), nullptr);
    EXPECT_EQ(combo->GetTabbedEdit()->m_hWnd, EditOf(combo->m_hWnd));
    EXPECT_EQ(combo->GetLookAheadEdit(), nullptr);  // the base's edit object is never made
    DropDown();
    EXPECT_EQ(combo->GetTabbedList().m_hWnd, ListOf(combo->m_hWnd));
    EXPECT_NE(combo->GetTabbedList().GetStyle() & LBS_OWNERDRAWFIXED, 0u);
    // Three filled items and one inserted make four, so the appended one gets index 4, now with
    // the list attached.
    EXPECT_EQ(combo->AddString(u"Zeta\tINT"), 4);
    combo->DestroyWindow();
    EXPECT_EQ(combo->GetTabbedEdit(), nullptr);
}

TEST_F(TabbedComboTest, TheDropDownTakesTheWidestItemAndSixRows) {
    Make();
    Fill(8);
    combo->AddString(u"Conveyor_Main_Drive_Overload_Fault\tBOOL\tController");
    Pump();
    DropDown();
    HWND list = ListOf(combo->m_hWnd);
    RECT r = WindowRect(list);
    const int itemHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // Only a lower bound, since the list may already be taller than six rows from its creation
    // height.
    EXPECT_GE(r.bottom - r.top, 6 * itemHeight);
    // The widest item's tabbed extent, the average character width, the scroll bar and 2.
    HDC dc = ::GetDC(list);
    // A fresh DC carries the system font, so the list's own font has to be selected or the
    // measured widths would not match.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    const INT stops[] = {11, 33};
    const std::u16string widest = u"Conveyor_Main_Drive_Overload_Fault\tBOOL\tController";
    // The call returns the width in the low word and the height in the high word; only the width
    // is wanted.
    const int extent = static_cast<short>(LOWORD(::GetTabbedTextExtentW(dc, widest.c_str(), static_cast<int>(widest.size()), 2, stops)));
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    EXPECT_EQ(r.right - r.left, extent + tm.tmAveCharWidth + ::GetSystemMetrics(SM_CXVSCROLL) + 2);
    EXPECT_EQ(combo->GetDroppedWidth(), r.right - r.left);
}

TEST_F(TabbedComboTest, SixRowsAreMeasuredAgainstTheNearestMonitorNotThePrimaryScreen) {
    // A second monitor below the primary one; the combo is near the top of it.
    qvtest::SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true}, {{0, 1024, 1280, 1624}, {0, 1024, 1280, 1594}, false}});
    // At y 1100 the parent lies wholly below the primary work area, which ends at 994. Measured
    // against that screen, six rows could not fit below the edit, so the position check further
    // down tells the two monitors apart.
    parent.SetWindowPos(nullptr, 100, 1100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    Make(10, 10, 120, 50);  // a list shorter than six rows
    Fill(9);
    Pump();
    DropDown();
    const RECT list = WindowRect(ListOf(combo->m_hWnd));
    const RECT edit = WindowRect(EditOf(combo->m_hWnd));
    const int itemHeight = static_cast<int>(::SendMessageW(ListOf(combo->m_hWnd), LB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(list.top, edit.bottom);  // below the edit: six rows fit on this monitor
    // The short creation height makes the list grow, so here the height must be exactly six rows
    // although there are nine items.
    EXPECT_EQ(list.bottom - list.top, 6 * itemHeight);
}

TEST_F(TabbedComboTest, EnterAndEscapeGoToTheComboAndTextsAreSelectedWhole) {
    Make();
    Fill(4);
    Pump();
    HWND edit = EditOf(combo->m_hWnd);
    ::SetFocus(edit);
    Type(u"Al");
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    // These are the character codes of carriage return and escape, in the order pressed.
    EXPECT_THAT(combo->returns, ::testing::ElementsAre(13u, 27u));
    // Typed text that begins an item selects it, whatever the case.
    EXPECT_EQ(combo->GetCurSel(), 3);
    // Only the typed letters are compared, as completion may have added the rest of the item.
    EXPECT_EQ(Text(edit).substr(0, 2), u"Al");
    ::SetWindowTextW(edit, u"Line_Count");
    EXPECT_EQ(Text(edit), u"Line_Count");
    // Starting values that differ from the expected 0 and 10, so a query that wrote nothing would
    // fail the checks.
    DWORD start = 1;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // Line_Count has ten characters, so 0 to 10 is the whole text, selected by setting it.
    EXPECT_EQ(end, 10u);
    EXPECT_TRUE(combo->SetEditText(u"Batch"));
    // None of the four items begins with this text, so it has to come back from the edit and not
    // from a selected item.
    EXPECT_EQ(combo->GetCurSelDisplayText(), CString(u"Batch"));
}

TEST_F(TabbedComboTest, CompletionIgnoresCase) {
    Make();
    Fill(4);
    Pump();
    ::SetFocus(EditOf(combo->m_hWnd));
    Type(u"line");
    // Among the four items only Line_Count begins with these letters, and it was added third.
    EXPECT_EQ(combo->GetCurSel(), 2);
}

}  // namespace
}  // namespace combo_test

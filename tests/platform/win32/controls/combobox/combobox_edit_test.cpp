// The edit child of drop-down and simple combo boxes, against a stand-in "Edit" class of the
// test's own (a module's class comes before the system's): the combo box's side of the
// conversation — texts, selections, notifications, keys, focus and colours.
#include <gmock/gmock.h>

#include "platform/win32/controls/combobox/combobox_test_support.h"
#include "win32/edit_control.h"
#include "win32/gdi.h"
#include "win32/window_dcs.h"

namespace combo_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;


// What the stand-in edit saw, and its selection.
struct FakeEdit {
    // Messages in order of arrival with their wParam, text reads excepted. Tests clear it before a
    // step whose messages they want to examine.
    std::vector<std::pair<UINT, WPARAM>> seen;
    // The raw EM_SETSEL arguments, oldest first, so a test can check what the combo box asked for
    // without a real selection existing.
    std::vector<std::pair<WPARAM, LPARAM>> selections;
    WPARAM limit = 0;
    HWND hwnd = nullptr;
};
// Global because the window procedure has no other route to the test. It describes one edit at a
// time and is reset in SetUp.
FakeEdit g_edit;

// Uses the WM_COMMAND layout of a real control: id in the low word, code in the high word, handle
// in lParam. It is sent, not posted, so the combo box has reacted before the edit goes on.
void EditNotify(HWND hwnd, int code) {
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Records the message first, then answers just enough for the combo box to work with. The text
// itself is kept by DefWindowProcW, which is why WM_GETTEXT needs no case here.
LRESULT FakeEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_edit.hwnd = hwnd;
    if (msg != WM_GETTEXT && msg != WM_GETTEXTLENGTH) g_edit.seen.emplace_back(msg, wParam);
    switch (msg) {
    case WM_SETTEXT: {
        // The text is stored before the notifications go out, because the combo box may read it
        // while handling them.
        DefWindowProcW(hwnd, msg, wParam, lParam);
        EditNotify(hwnd, EN_UPDATE);
        EditNotify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_CHAR: {
        WCHAR buf[128] = {};
        // At most 126 characters are copied, so `n` and the terminator after it stay inside the
        // zeroed buffer. Typing "r" after "b" gives n = 1, buf[1] = 'r' and buf[2] = 0. The
        // character is appended whatever the selection.
        int n = GetWindowTextW(hwnd, buf, 127);
        buf[n] = static_cast<WCHAR>(wParam);
        // Calling DefWindowProcW directly avoids the WM_SETTEXT case above, which would log the
        // message and send both notifications a second time.
        DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buf));
        EditNotify(hwnd, EN_UPDATE);
        EditNotify(hwnd, EN_CHANGE);
        return 0;
    }
    case WM_SETFOCUS: EditNotify(hwnd, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: EditNotify(hwnd, EN_KILLFOCUS); return 0;
    case EM_SETSEL: g_edit.selections.emplace_back(wParam, lParam); return 0;
    // A fixed answer, so that a test can recognise it when it comes back through CB_GETEDITSEL.
    case EM_GETSEL: return MAKELRESULT(1, 3);
    case EM_LIMITTEXT: g_edit.limit = wParam; return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Asks its parent for colours as a real edit does, but paints nothing with the answer: the
        // request is what the tests look at.
        SendMessageW(GetParent(hwnd), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

class EditComboTest : public ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        g_edit = FakeEdit{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FakeEditProc;
        wc.lpszClassName = u"Edit";
        // The class must exist before a test calls Make, since the edit child is created with the
        // combo box.
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
    static std::u16string EditText(HWND edit) { return WindowText(edit); }
    // Searches the log for an exact message and wParam pair, so its answer covers the time since
    // `seen` was last cleared.
    static bool Saw(UINT msg, WPARAM wParam) {
        for (const auto& [m, w] : g_edit.seen)
            if (m == msg && w == wParam) return true;
        return false;
    }
};

TEST_F(EditComboTest, TheDropDownStyleHasAnEditChildThatShowsTheSelection) {
    HWND cb = Make(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    AddAll(cb, {u"Alpha", u"Bravo", u"Charlie"});
    COMBOBOXINFO info = Info(cb);
    HWND edit = info.hwndItem;
    // A combo box without an edit reports itself as hwndItem. Stopping here keeps the remaining
    // checks from running against the combo box.
    ASSERT_NE(edit, cb);
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    EXPECT_EQ(GetParent(edit), cb);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & 0x0080);  // ES_AUTOHSCROLL from CBS_AUTOHSCROLL
    RECT er{};
    GetWindowRect(edit, &er);
    POINT tl{er.left, er.top};
    // rcItem is in the combo box's client coordinates, so the edit's screen corner is converted
    // before the two are compared.
    ScreenToClient(cb, &tl);
    EXPECT_EQ(tl.x, info.rcItem.left);
    EXPECT_EQ(tl.y, info.rcItem.top);
    TheParent().commands.clear();
    g_edit.selections.clear();
    EXPECT_EQ(Send(cb, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(EditText(edit), u"Bravo");
    EXPECT_THAT(g_edit.selections, Contains(Pair(0u, -1)));  // the whole text selected
    EXPECT_THAT(TheParent().commands, IsEmpty());             // the combo box's own change: no CBN_EDIT*
    EXPECT_EQ(WindowText(cb), u"Bravo");
    // WM_SETTEXT sets the edit's text and leaves the selection.
    EXPECT_EQ(Send(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"free text")), TRUE);
    EXPECT_EQ(EditText(edit), u"free text");
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    // A start of -1 searches from the first item, and "ch" matches "Charlie" without regard to
    // case. The earlier free text plays no part in the search.
    EXPECT_EQ(Send(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ch")), 2);
    EXPECT_EQ(EditText(edit), u"Charlie");
    Send(cb, CB_RESETCONTENT);
    EXPECT_EQ(EditText(edit), u"");
    // The edit messages reach the edit.
    EXPECT_EQ(Send(cb, CB_LIMITTEXT, 12), TRUE);
    EXPECT_EQ(g_edit.limit, 12u);
    EXPECT_EQ(Send(cb, CB_SETEDITSEL, 0, MAKELPARAM(2, 0xFFFF)), TRUE);
    // CB_SETEDITSEL packs both ends into 16-bit words. The end 0xFFFF has to be widened to -1,
    // because EM_SETSEL would take 65535 as a position and not as the end of the text.
    EXPECT_EQ(g_edit.selections.back(), std::make_pair(WPARAM{2}, LPARAM{-1}));
    EXPECT_EQ(Send(cb, CB_GETEDITSEL), MAKELRESULT(1, 3));
}

TEST_F(EditComboTest, TypingNotifiesAndTheDroppedListFollows) {
    HWND cb = Make(CBS_DROPDOWN);
    AddAll(cb, {u"Alpha", u"Bravo", u"Charlie"});
    HWND edit = Info(cb).hwndItem;
    SetFocus(cb);
    EXPECT_EQ(GetFocus(), edit);  // the combo box hands the focus to its edit
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SETFOCUS));
    TheParent().commands.clear();
    qvtest::TypeText(u"b");
    qvtest::PumpUntilIdle();
    // The edit's EN_UPDATE and EN_CHANGE arrive at the parent translated into the combo box's own
    // codes, in the same order.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_EDITUPDATE, CBN_EDITCHANGE));
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);  // closed: the list does not follow
    Press(VK_F4);
    TheParent().commands.clear();
    // The edit already holds "b", so this makes "br", the start of "Bravo" at index 1. Following
    // is silent: the text stays as typed and no CBN_SELCHANGE is sent.
    qvtest::TypeText(u"r");
    qvtest::PumpUntilIdle();
    EXPECT_EQ(EditText(edit), u"br");
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);  // dropped: the first item beginning with the text
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_EDITUPDATE, CBN_EDITCHANGE));
    // Enter closes the list, accepting; its character never reaches the edit.
    TheParent().commands.clear();
    g_edit.seen.clear();
    Press(VK_RETURN);
    // CBN_SELCHANGE comes at the end because the row reached by typing had not been reported
    // before. Accepting also replaces the typed "br" with the item's full text.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE));
    EXPECT_FALSE(Saw(WM_CHAR, u'\r'));
    EXPECT_EQ(EditText(edit), u"Bravo");
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
}

TEST_F(EditComboTest, KeysInTheEditOfAClosedDropDown) {
    HWND cb = Make(CBS_DROPDOWN);
    AddAll(cb, {u"Alpha", u"Bravo", u"Charlie"});
    HWND edit = Info(cb).hwndItem;
    SetFocus(edit);
    TheParent().commands.clear();
    g_edit.seen.clear();
    // Two presses go from none to 0 and then to 1, each committing at once because the list is
    // closed.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    EXPECT_EQ(EditText(edit), u"Bravo");
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE));
    EXPECT_FALSE(Saw(WM_KEYDOWN, VK_DOWN));  // taken by the combo box
    Press(VK_LEFT);                          // the edit's own key
    EXPECT_TRUE(Saw(WM_KEYDOWN, VK_LEFT));
    // While dropped the dialog manager must leave Enter and Esc to the edit.
    Press(VK_F4);
    EXPECT_TRUE(Send(edit, WM_GETDLGCODE) & 0x0004);
    // The dialog manager passes the pending message in lParam, so these are built by hand to show
    // that the answer depends on the key: the bit is set for Enter and clear for Tab.
    MSG enter{edit, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG tab{edit, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(Send(edit, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & 0x0004);
    EXPECT_FALSE(Send(cb, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & 0x0004);  // Tab still moves on
    Press(VK_ESCAPE);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    // The bit depends on the dropped state and must go once the list closes, so that a dialog gets
    // its Enter and Esc back.
    EXPECT_FALSE(Send(edit, WM_GETDLGCODE) & 0x0004);
    EXPECT_FALSE(Saw(WM_CHAR, 0x1B));
}

TEST_F(EditComboTest, OnlyTheButtonOfADropDownDropsItAndColoursComeThroughTheComboBox) {
    HWND cb = Make(CBS_DROPDOWN);
    AddAll(cb, {u"Alpha", u"Bravo"});
    COMBOBOXINFO info = Info(cb);
    // A point 5 pixels in from the field's left edge and halfway down, converted to the screen
    // coordinates that injected clicks use.
    POINT field{info.rcItem.left + 5, (info.rcItem.top + info.rcItem.bottom) / 2};
    ClientToScreen(cb, &field);
    // The press on the field lands in the edit, which takes the focus.
    ClickAt(field);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    ClickAt(ButtonPoint(cb));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    // Pressing the button must leave the focus in the edit, so that typing can go on while the
    // list is down.
    EXPECT_EQ(GetFocus(), info.hwndItem);
    Send(cb, CB_SHOWDROPDOWN, FALSE);
    TheParent().ctlColors.clear();
    InvalidateRect(info.hwndItem, nullptr, TRUE);
    // UpdateWindow paints at once, so the colour request is in the log without pumping messages.
    // Invalidating just the edit makes its request the first entry.
    UpdateWindow(info.hwndItem);
    ASSERT_FALSE(TheParent().ctlColors.empty());
    EXPECT_EQ(TheParent().ctlColors[0].msg, static_cast<UINT>(WM_CTLCOLOREDIT));
    EXPECT_EQ(TheParent().ctlColors[0].from, info.hwndItem);
    // Focus moving within the combo box is no focus change; leaving it is.
    TheParent().commands.clear();
    // The edit loses the focus to its own parent, which hands it back. Neither the edit's
    // EN_KILLFOCUS nor its EN_SETFOCUS may reach the parent as a change.
    SetFocus(cb);
    EXPECT_THAT(TheParent().commands, IsEmpty());
    SetFocus(parent);
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_KILLFOCUS));
}

TEST_F(EditComboTest, TheSimpleStyleShowsItsListBelowTheEdit) {
    HWND cb = Make(CBS_SIMPLE, 120);
    AddAll(cb, {u"Alpha", u"Bravo", u"Charlie"});
    COMBOBOXINFO info = Info(cb);
    EXPECT_EQ(info.stateButton, STATE_SYSTEM_INVISIBLE);
    HWND list = info.hwndList;
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetParent(list), cb);
    EXPECT_EQ(GetDlgCtrlID(list), 1000);
    RECT combo = ScreenRect(cb);
    EXPECT_EQ(combo.bottom - combo.top, 120);  // a simple combo box keeps its height
    RECT lr = ScreenRect(list);
    EXPECT_EQ(lr.bottom, combo.bottom);
    // The list reaches the bottom edge but starts below the top one, which leaves the space above
    // it to the edit.
    EXPECT_GT(lr.top, combo.top);
    TheParent().commands.clear();
    ClickAt(RowPoint(cb, 2));
    // The click may bring focus notifications too, so the codes are searched instead of compared
    // as a whole.
    EXPECT_THAT(TheParent().Codes(), Contains(CBN_SELCHANGE));
    EXPECT_THAT(TheParent().Codes(), Not(Contains(CBN_CLOSEUP)));
    std::vector<int> codes = TheParent().Codes();
    auto selchange = std::find(codes.begin(), codes.end(), CBN_SELCHANGE);
    // Guards the step back to the previous element below. It also stops the test on an empty log,
    // where begin and end are equal.
    ASSERT_NE(selchange, codes.begin());
    EXPECT_EQ(*(selchange - 1), CBN_SELENDOK);  // immediately before every CBN_SELCHANGE
    EXPECT_EQ(WindowText(info.hwndItem), u"Charlie");
    POINT row = RowPoint(cb, 1);
    TheParent().commands.clear();
    // Both clicks are injected at the same point before the queue is pumped, so that they count as
    // a double click.
    qvtest::ClickAt(row.x, row.y);
    qvtest::ClickAt(row.x, row.y);
    qvtest::PumpUntilIdle();
    EXPECT_THAT(TheParent().Codes(), Contains(CBN_DBLCLK));
    // There is nothing to drop.
    TheParent().commands.clear();
    // The message still answers TRUE for this style, so the unchanged state and the empty log are
    // what show that nothing dropped.
    EXPECT_EQ(Send(cb, CB_SHOWDROPDOWN, TRUE), TRUE);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_THAT(TheParent().commands, IsEmpty());
}

}  // namespace
}  // namespace combo_test

namespace combo_test {
namespace {

// With the system's EDIT class.
using RealEditComboTest = ComboTest;

TEST_F(RealEditComboTest, TypingArrowsAndEnterInTheEditOfADropDown) {
    HWND cb = Make(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    AddAll(cb, {u"Alpha", u"Bravo", u"Charlie"});
    HWND edit = Info(cb).hwndItem;
    WCHAR cls[16] = {};
    GetClassNameW(edit, cls, 16);
    EXPECT_EQ(std::u16string(cls), u"Edit");
    SetFocus(cb);
    ASSERT_EQ(GetFocus(), edit);
    TheParent().commands.clear();
    qvtest::TypeText(u"ch");
    qvtest::PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), u"ch");
    // Two characters were typed, so the pair of edit notifications appears twice.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE));
    Press(VK_F4);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), TRUE);
    TheParent().commands.clear();
    Press(VK_UP);  // nothing selected yet: the first item
    Press(VK_DOWN);
    EXPECT_EQ(WindowText(cb), u"Bravo");
    // EM_GETSEL returns the start in the low word and the end in the high word: 0 and 5 cover the
    // five letters of "Bravo".
    DWORD sel = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 5);  // the whole text selected
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELCHANGE, CBN_SELCHANGE));
    TheParent().commands.clear();
    Press(VK_RETURN);
    // The arrows have already sent CBN_SELCHANGE for both steps, so Enter adds none.
    EXPECT_THAT(TheParent().Codes(), ElementsAre(CBN_SELENDOK, CBN_CLOSEUP));
    EXPECT_EQ(WindowText(cb), u"Bravo");
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    // The edit's colours are asked through the combo box, naming the edit; it shows the text.
    TheParent().ctlColors.clear();
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    bool fromEdit = false;
    for (const CtlColor& c : TheParent().ctlColors) fromEdit |= c.msg == WM_CTLCOLOREDIT && c.from == edit;
    EXPECT_TRUE(fromEdit);
    qvtest::Image img = qvtest::CaptureWindow(edit, true);
    bool text = false;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) text |= img.At(x, y) == GetSysColor(COLOR_HIGHLIGHT) || img.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(text);
}

}  // namespace
}  // namespace combo_test

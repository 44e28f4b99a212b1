// The dialog manager: creation order and focus, dialog units, keyboard navigation, default
// buttons, modal loops and refused templates.
#include <gtest/gtest.h>

#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/input.h"
#include "win32/gdi.h"
#include "win32/kernel_strings.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"

namespace {

using namespace dialog_test;

// Shared base style; items add WS_GROUP or a button type in the low bits to it.
constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Makes four controls in three groups: the edit, the list box, and OK with Cancel, because Cancel
// carries no WS_GROUP and so stays in the group OK starts. The low bit on OK is BS_DEFPUSHBUTTON,
// which makes it the default button that the Enter and default look tests rely on.
Template ThreeControls() {
    Template t;
    t.items = {
        {kTab | WS_GROUP, 10, {}, kEdit, u"abc"},
        {kTab | WS_GROUP, 11, {}, kListBox, u""},
        {kTab | WS_GROUP | 1, IDOK, kPushClass, 0, u"OK"},
        {kTab, IDCANCEL, kPushClass, 0, u"Cancel"},
    };
    return t;
}

TEST_F(DialogTest, ControlsAreMadeInTemplateOrderWithTheFontThenInitDialogFocusesTheFirstTabStop) {
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    std::vector<int> ids;
    // GW_CHILD starts at the top of the z-order and GW_HWNDNEXT goes down, so this checks the
    // sibling order that tab navigation follows, not just that the controls exist.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(c));
    EXPECT_EQ(ids, (std::vector<int>{10, 11, IDOK, IDCANCEL}));
    auto font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(dlg, 10, WM_GETFONT, 0, 0)), font);
    // WM_SETFONT comes before WM_INITDIALOG; the hint is the first tab stop.
    auto& m = recorder.messages;
    auto setFont = std::find(m.begin(), m.end(), WM_SETFONT);
    auto init = std::find(m.begin(), m.end(), WM_INITDIALOG);
    ASSERT_NE(init, m.end());
    // If WM_SETFONT never came, setFont would be end(), which is not before init, so a lost
    // message fails here as well.
    EXPECT_LT(setFont, init);
    EXPECT_EQ(recorder.initFocusHint, GetDlgItem(dlg, 10));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10));
    DWORD start = 0, end = 0;
    // Focusing an edit through the dialog manager selects its whole text, so "abc" gives the range
    // 0 to 3.
    SendDlgItemMessageW(dlg, 10, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    // The default push button is the dialog's default.
    EXPECT_EQ(SendMessageW(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

// FALSE from WM_INITDIALOG tells the dialog manager that the procedure has dealt with the focus
// itself, so it must not move it to the first tab stop. A window outside the dialog holds the
// focus beforehand, which makes an unwanted move visible.
TEST_F(DialogTest, InitDialogAnsweringFalseLeavesTheFocus) {
    HWND other =
        CreateWindowExW(0, u"Edit", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    SetFocus(other);
    recorder.initResult = FALSE;
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(GetFocus(), other);
}

TEST_F(DialogTest, VisibleDialogIsShownAfterInitDialog) {
    Template t = ThreeControls();
    // WS_VISIBLE in the template must not show the window at creation: WM_INITDIALOG comes first,
    // so that the procedure can fill the controls before the user sees them.
    t.style |= WS_VISIBLE;
    HWND dlg = Create(t);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg));
    auto& m = recorder.messages;
    auto init = std::find(m.begin(), m.end(), WM_INITDIALOG);
    auto show = std::find(m.begin(), m.end(), WM_SHOWWINDOW);
    ASSERT_NE(show, m.end());
    EXPECT_LT(init, show);
}

// Computes the horizontal base unit as the average width of the 52 letters, rounded to the nearest
// pixel. Dividing by 26 gives twice the average, and adding 1 before halving does the rounding: a
// width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
int BaseX(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    // The previous font goes back before the release, so the screen DC does not keep a font that
    // dies with its dialog.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return static_cast<int>((size.cx / 26 + 1) / 2);
}

// The vertical base unit is the full character height, of which a dialog unit is one eighth. As in
// BaseX, the caller's font is selected only for the measurement.
int BaseY(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(tm.tmHeight);
}

TEST_F(DialogTest, DialogUnitsFollowTheTemplateFont) {
    std::vector<int> widths;
    for (WORD points : {8, 14}) {
        Template t = ThreeControls();
        t.pointSize = points;
        HWND dlg = Create(t);
        ASSERT_NE(dlg, nullptr);
        auto font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
        int bx = BaseX(font), by = BaseY(font);
        // Left and top are 4 and 8 because a base unit spans four horizontal and eight vertical
        // dialog units, so these two must come out as exactly bx and by.
        RECT r{4, 8, 200, 100};
        ASSERT_TRUE(MapDialogRect(dlg, &r));
        EXPECT_EQ(r.left, bx);
        EXPECT_EQ(r.top, by);
        EXPECT_EQ(r.right, MulDiv(200, bx, 4));
        EXPECT_EQ(r.bottom, MulDiv(100, by, 8));
        RECT client{};
        GetClientRect(dlg, &client);
        // The template's size describes the client area, without the frame. With bx = 7 and by =
        // 13, 200 by 100 units become 350 by 163 pixels, as MulDiv rounds 162.5 up.
        EXPECT_EQ(client.right, MulDiv(200, bx, 4));
        EXPECT_EQ(client.bottom, MulDiv(100, by, 8));
        widths.push_back(bx);
        DestroyWindow(dlg);
    }
    // A larger point size must give wider units. Without this, the checks in the loop would also
    // pass if both dialogs got the same font.
    EXPECT_LT(widths[0], widths[1]);
    // Without DS_SETFONT the system font's units apply.
    Template t = ThreeControls();
    t.style &= ~DS_SETFONT;
    HWND dlg = Create(t);
    ASSERT_NE(dlg, nullptr);
    // GetDialogBaseUnits packs the system font's width in the low word and its height in the high
    // word.
    LONG units = GetDialogBaseUnits();
    auto system = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(LOWORD(units), BaseX(system));
    EXPECT_EQ(HIWORD(units), BaseY(system));
    RECT r{0, 0, 4, 8};
    MapDialogRect(dlg, &r);
    EXPECT_EQ(r.right, LOWORD(units));
    EXPECT_EQ(r.bottom, HIWORD(units));
}

// A VK_SHIFT entry adds no focus entry, so the backward case has three keys but only two expected
// ids.
struct KeyCase {
    const char* name;
    std::vector<UINT> keys;  // VK_SHIFT toggles shift
    std::vector<int> focus;  // the focused id after each key
};

// In the arrow case two Tabs lead from 10 over 11 to OK. Right then goes to Cancel, Right again
// wraps to OK, and Left wraps back to Cancel, so the arrows never leave the group of the two
// buttons.
TEST_F(DialogTest, KeyboardMovesTheFocusOverTabStopsAndGroups) {
    const KeyCase cases[] = {
        {"tab forward wraps", {VK_TAB, VK_TAB, VK_TAB, VK_TAB}, {11, IDOK, IDCANCEL, 10}},
        {"shift tab backward", {VK_SHIFT, VK_TAB, VK_TAB}, {IDCANCEL, IDOK}},
        {"arrows stay in the group",
         {VK_TAB, VK_TAB, VK_RIGHT, VK_RIGHT, VK_LEFT},
         {11, IDOK, IDCANCEL, IDOK, IDCANCEL}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dlg = Create(ThreeControls());
        ASSERT_NE(dlg, nullptr);
        ShowWindow(dlg, SW_SHOW);
        // Each case has a new dialog and starts from the edit, so the expected ids do not depend
        // on the case before.
        SetFocus(GetDlgItem(dlg, 10));
        bool shift = false;
        std::vector<int> seen;
        for (UINT k : c.keys) {
            // Shift stays down for the remaining keys of the case. The continue skips the focus
            // record, since a modifier alone moves nothing.
            if (k == VK_SHIFT) {
                qvtest::KeyDown(VK_SHIFT);
                shift = true;
                Pump(dlg);
                continue;
            }
            qvtest::PressKey(k);
            // The queue is pumped after every key, so the id read next is the result of that key
            // and not of a later one.
            Pump(dlg);
            seen.push_back(GetDlgCtrlID(GetFocus()));
        }
        // The key state outlives the dialog, so a Shift left down would turn the next case's Tabs
        // into backward steps.
        if (shift) qvtest::KeyUp(VK_SHIFT), Pump(dlg);
        EXPECT_EQ(seen, c.focus);
        DestroyWindow(dlg);
    }
}

TEST_F(DialogTest, TabEntersControlParentChildren) {
    Template inner;
    // Replacing the whole style turns the template into a child window. DS_CONTROL marks it as
    // part of the outer dialog, and WS_EX_CONTROLPARENT, checked below, lets tab navigation
    // descend into it.
    inner.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    inner.items = {{kTab, 20, {}, kEdit, u""}, {kTab, 21, {}, kEdit, u""}};
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    HWND child = Create(inner, dlg);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    // The inner dialog was created last and would come after Cancel. Placing it right behind
    // control 10 makes the tab order 10, 20, 21, 11.
    SetWindowPos(child, GetDlgItem(dlg, 10), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(dlg, SW_SHOW);
    SetFocus(GetDlgItem(dlg, 10));
    HWND first = GetNextDlgTabItem(dlg, GetDlgItem(dlg, 10), FALSE);
    EXPECT_EQ(first, GetDlgItem(child, 20));
    EXPECT_EQ(GetNextDlgTabItem(dlg, first, FALSE), GetDlgItem(child, 21));
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(child, 21), FALSE), GetDlgItem(dlg, 11));
    // Going backward, the search must enter the inner dialog at its last tab stop, 21, and not at
    // its first.
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 11), TRUE), GetDlgItem(child, 21));
    EXPECT_EQ(GetNextDlgTabItem(dlg, first, TRUE), GetDlgItem(dlg, 10));
}

TEST_F(DialogTest, EnterPressesTheFocusedOrDefaultButtonAndEscCancels) {
    // Commands are recorded but do not end the dialog, so one window can receive the whole series
    // of keys.
    recorder.endOnCommand = false;
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    SetFocus(GetDlgItem(dlg, 10));
    qvtest::PressKey(VK_RETURN);
    Pump(dlg);
    // The focus stays on the edit, so the next Enter tests the default id alone: it now has to
    // yield IDCANCEL where the first one yielded IDOK.
    SendMessageW(dlg, DM_SETDEFID, IDCANCEL, 0);
    qvtest::PressKey(VK_RETURN);
    Pump(dlg);
    qvtest::PressKey(VK_ESCAPE);
    Pump(dlg);
    // The Close box's WM_CLOSE becomes IDCANCEL too.
    SendMessageW(dlg, WM_CLOSE, 0, 0);
    Pump(dlg);
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDOK, IDCANCEL, IDCANCEL, IDCANCEL}));
    // A focused push button is pressed itself.
    recorder.commands.clear();
    // DM_SETDEFID last made Cancel the default, so IDOK here has to come from the focused button.
    SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDOK)), TRUE);
    qvtest::PressKey(VK_RETURN);
    Pump(dlg);
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDOK}));
}

TEST_F(DialogTest, DefaultLookFollowsTheFocus) {
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
    // Creating the dialog and setting its first focus may already have logged style changes, so
    // only entries from here on count.
    StyleLog().clear();
    SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cancel), TRUE);
    // An entry pairs a button with the style it was told to take, 0 for plain and 1 for default.
    // The old default loses the look before the new one gains it, so two buttons never show it at
    // once.
    EXPECT_EQ(StyleLog(), (std::vector<std::pair<HWND, WPARAM>>{{ok, 0}, {cancel, 1}}));
    StyleLog().clear();
    SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, 10)), TRUE);
    // An edit cannot carry the default look, so it goes back to OK, the dialog's default id.
    EXPECT_EQ(StyleLog(), (std::vector<std::pair<HWND, WPARAM>>{{cancel, 0}, {ok, 1}}));
    // WM_NEXTDLGCTL's other form steps in tab order.
    SendMessageW(dlg, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 11));
    // With lParam FALSE, wParam gives the direction: 0 steps forward from 10 to 11, and non-zero
    // steps back.
    SendMessageW(dlg, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10));
}

TEST_F(DialogTest, MnemonicsFocusTheControlAfterALabelOrPressAButton) {
    recorder.endOnCommand = false;
    Template t = ThreeControls();
    // Item 2 is the OK button, so its new mnemonic has to produce IDOK although another control
    // has the focus.
    t.items[2].text = u"&Go";
    HWND dlg = Create(t);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    SetFocus(GetDlgItem(dlg, 11));  // the list box wants characters, so Alt is needed
    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey('G');
    qvtest::KeyUp(VK_MENU);
    Pump(dlg);
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDOK}));
}

TEST_F(DialogTest, ItemHelpersReadAndWriteTextsAndNumbers) {
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    // The value travels as an unsigned number; the last argument makes it be written as signed,
    // giving "-42". The length of 3 read back leaves out the terminator.
    EXPECT_TRUE(SetDlgItemInt(dlg, 10, static_cast<UINT>(-42), TRUE));
    WCHAR text[16]{};
    EXPECT_EQ(GetDlgItemTextW(dlg, 10, text, 16), 3u);
    EXPECT_EQ(std::u16string(text), u"-42");
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, 10, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    // An unsigned read refuses the minus sign. The result alone could not show this, since 0 is
    // also a valid number, so ok has to be checked.
    GetDlgItemInt(dlg, 10, &ok, FALSE);
    EXPECT_FALSE(ok);
    // 2 to the power of 32 is one more than a UINT can hold and must fail, not wrap to 0. The next
    // text is the largest value that fits, and blanks around it are accepted.
    SetDlgItemTextW(dlg, 10, u" 4294967296");
    GetDlgItemInt(dlg, 10, &ok, FALSE);
    EXPECT_FALSE(ok);
    SetDlgItemTextW(dlg, 10, u" 4294967295 ");
    EXPECT_EQ(GetDlgItemInt(dlg, 10, &ok, FALSE), 4294967295u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetDlgItemTextW(dlg, 99, text, 16), 0u);
}

// The messages go straight to the dialog, which has to answer with its default brush. The same DC
// is used throughout, so the background colour a message sets can be read back afterwards.
TEST_F(DialogTest, CtlColorDefaultsAreFaceForDialogsAndWindowForEdits) {
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    HDC dc = GetDC(dlg);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dlg, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), 0)),
              GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0)),
              GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dlg, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0)),
              GetSysColorBrush(COLOR_WINDOW));
    // The static case left the face colour in this DC, so the edit case must really set the colour
    // again for text to match its brush.
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dlg, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0)),
              GetSysColorBrush(COLOR_WINDOW));
    ReleaseDC(dlg, dc);
}

// For an ordinary message TRUE only means handled, and the sender gets the value stored in
// DWLP_MSGRESULT. WM_CTLCOLORDLG is one of the exceptions, where the procedure's return value is
// itself the answer, here the brush.
TEST_F(DialogTest, HandledMessagesAnswerWithMsgResultExceptTheDirectOnes) {
    HBRUSH own = CreateSolidBrush(RGB(1, 2, 3));
    recorder.hook = [&](HWND dlg, UINT msg) -> INT_PTR {
        if (msg == WM_USER + 50) {
            SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1234);
            return TRUE;
        }
        if (msg == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(own);
        return FALSE;
    };
    HWND dlg = Create(ThreeControls());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(SendMessageW(dlg, WM_USER + 50, 0, 0), 1234);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dlg, WM_CTLCOLORDLG, 0, 0)), own);
    SetWindowLongPtrW(dlg, DWLP_USER, 99);
    EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_USER), 99);
    // The hook hands out the brush for as long as the dialog exists, so the window goes first and
    // the brush after it.
    DestroyWindow(dlg);
    DeleteObject(own);
}

// ---- modal loops --------------------------------------------------------------------------

TEST_F(DialogTest, ModalLoopDisablesTheOwnerAndEnablesItBeforeHiding) {
    HWND owner =
        CreateWindowExW(0, u"Edit", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    // Both flags start with the opposite of what is expected, so the test also fails if the
    // responder never runs.
    bool ownerEnabledInside = true;
    bool ownerEnabledAtHide = false;
    qvtest::RespondToModalDialogs([&](HWND dlg) {
        ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
        EXPECT_TRUE(IsWindowVisible(dlg));
        EndDialog(dlg, 77);
        // Read right after EndDialog, while the modal call has not yet returned: by then the owner
        // is enabled and the dialog hidden. Hiding it while the owner is still disabled would let
        // the activation go to some other window.
        ownerEnabledAtHide = IsWindowEnabled(owner) != FALSE && !IsWindowVisible(dlg);
    });
    std::vector<BYTE> bytes = Build(ThreeControls());
    Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), owner, &RecordingDlgProc, 0), 77);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(ownerEnabledAtHide);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, ModalLoopAnswersInjectedKeys) {
    // The responder only injects a key and does not call EndDialog, so the result has to come from
    // the loop turning Escape into the IDCANCEL command.
    qvtest::RespondToModalDialogs([](HWND) { qvtest::PressKey(VK_ESCAPE); });
    std::vector<BYTE> bytes = Build(ThreeControls());
    Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), IDCANCEL);
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, ModalLoopWithoutAnAnswerEndsWithCancelAndIsReported) {
    HWND reported = nullptr;
    // With no responder set, nothing would ever end this loop. The test support ends it with
    // IDCANCEL, passes the dialog to this callback and counts it, so a test fails instead of
    // hanging.
    qvtest::OnUnansweredModalLoop([&](HWND dlg) { reported = dlg; });
    recorder.endOnCommand = false;
    std::vector<BYTE> bytes = Build(ThreeControls());
    Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), IDCANCEL);
    EXPECT_NE(reported, nullptr);
    EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 1);
}

// ---- malformed templates ----------------------------------------------------------------

TEST_F(DialogTest, EveryTruncationOfATemplateIsRefused) {
    for (bool extended : {false, true}) {
        Template t = ThreeControls();
        t.extended = extended;
        std::vector<BYTE> bytes = Build(t);
        {
            // The complete block must be accepted first; otherwise the refusals below could have a
            // cause other than the cut.
            Block whole(bytes);
            HWND dlg = CreateDialogIndirectParamW(nullptr, whole.get(), nullptr, &RecordingDlgProc, 0);
            ASSERT_NE(dlg, nullptr);
            DestroyWindow(dlg);
        }
        // n runs from 0 to the size less 2, so to 98 for 100 bytes. Adding on the left avoids a
        // subtraction from the unsigned size, which could wrap around.
        for (std::size_t n = 0; n + 2 <= bytes.size(); ++n) {  // the last word is the empty creation data
            std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            Block block(cut);
            EXPECT_EQ(CreateDialogIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), nullptr)
                << "extended " << extended << ", " << n << " of " << bytes.size() << " bytes";
        }
    }
}

TEST_F(DialogTest, OverflowingFieldsAreRefused) {
    // damage changes the built block in place, so a case differs from a valid template only in the
    // bytes it names.
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
    };
    // Byte 8 is the low byte of the item count, which follows the two four-byte style fields. It
    // promises nine items where the block has one.
    const Case cases[] = {
        {"more items than the block holds", [](std::vector<BYTE>& b) { b[8] = 9; }},
        {"creation data longer than the block",
         [](std::vector<BYTE>& b) {
             // The last word is the size of the creation data, low byte first. It now claims 64
             // bytes, which the block does not have.
             b[b.size() - 2] = 0x40;
             b[b.size() - 1] = 0;
         }},
        {"creation data size below its own word",
         [](std::vector<BYTE>& b) {
             // The size includes its own two bytes, so 1 is impossible, and a reader that
             // subtracted 2 from it would wrap around.
             b[b.size() - 2] = 1;
             b[b.size() - 1] = 0;
         }},
        {"unterminated title",
         [](std::vector<BYTE>& b) {
             // The title starts at byte 22, after 18 bytes of header and the empty menu and class
             // words. Filling the rest leaves no zero word to stop at.
             for (std::size_t i = 22; i < b.size(); ++i) b[i] = 'x';
         }},
        {"unknown control class ordinal", [](std::vector<BYTE>& b) { b[b.size() - 8] = 0x99; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Template t;
        // One item with a one-letter title fixes the offsets from the end: two bytes of creation
        // data size, four of title, then the class ordinal at size less 8.
        t.items = {{kTab, 10, {}, kEdit, u"a"}};
        std::vector<BYTE> bytes = Build(t);
        c.damage(bytes);
        Block block(bytes);
        EXPECT_EQ(CreateDialogIndirectParamW(nullptr, block.get(), nullptr, &RecordingDlgProc, 0), nullptr);
    }
}

}  // namespace

namespace {

// The system BUTTON class inside a dialog: the default look follows the focus in the buttons'
// own styles, Space and Enter press them, and a check box is read back through the item helpers.
TEST_F(DialogTest, SystemButtonsTakeTheDefaultLookAndArePressedByTheKeyboard) {
    recorder.endOnCommand = false;
    Template t;
    t.items = {
        {kTab | WS_GROUP, 10, {}, kEdit, u"abc"},
        {kTab | WS_GROUP | BS_AUTOCHECKBOX, 12, {}, kButton, u"&Retain"},
        {kTab | WS_GROUP | BS_DEFPUSHBUTTON, IDOK, {}, kButton, u"OK"},
        {kTab | BS_PUSHBUTTON, IDCANCEL, {}, kButton, u"Cancel"},
    };
    HWND dlg = Create(t);
    ASSERT_NE(dlg, nullptr);
    ShowWindow(dlg, SW_SHOW);
    HWND ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
    // The low four bits of a button's style hold its type, so this reads the default look from the
    // window itself and not from a log.
    auto type = [](HWND w) { return GetWindowLongW(w, GWL_STYLE) & 0xF; };
    ASSERT_EQ(type(ok), static_cast<LONG>(BS_DEFPUSHBUTTON));

    // Tab to the check box, Space ticks it; BN_CLICKED reaches the dialog.
    SetFocus(GetDlgItem(dlg, 10));
    qvtest::PressKey(VK_TAB);
    Pump(dlg);
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 12));
    qvtest::PressKey(VK_SPACE);
    Pump(dlg);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 12), static_cast<UINT>(BST_CHECKED));

    // Focus on Cancel: it takes the default look from OK, and Enter presses it.
    qvtest::PressKey(VK_TAB);
    qvtest::PressKey(VK_TAB);
    Pump(dlg);
    ASSERT_EQ(GetFocus(), cancel);
    EXPECT_EQ(type(cancel), static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(type(ok), static_cast<LONG>(BS_PUSHBUTTON));
    qvtest::PressKey(VK_RETURN);
    Pump(dlg);
    // Back on the edit, the default look returns to OK and Enter presses it.
    SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, 10)), TRUE);
    EXPECT_EQ(type(ok), static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(type(cancel), static_cast<LONG>(BS_PUSHBUTTON));
    qvtest::PressKey(VK_RETURN);
    Pump(dlg);
    // The 12 comes from Space on the check box. Moving the focus adds no command; only pressing a
    // button does.
    EXPECT_EQ(recorder.commands, (std::vector<int>{12, IDCANCEL, IDOK}));
}

}  // namespace

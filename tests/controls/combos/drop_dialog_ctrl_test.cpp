// The drop-down dialog control and its dialog through injected input, captured pixels and
// the messages the parent receives.
#include <gtest/gtest.h>

#include "controls/combos/combo_fixture.h"
#include "controls/combos/drop_dialog_test_support.h"
#include "qvtest/beep.h"
#include "qvtest/registry.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "win32/icons.h"
#include "win32/tree_view.h"

namespace {

using drop_dialog_test::SampleTags;
using drop_dialog_test::TagDialog;
using drop_dialog_test::TagField;

class DropDialogTest : public combo_test::ComboFixture {
protected:
    static constexpr UINT kFieldId = 41;
    void SetUp() override {
        ComboFixture::SetUp();
        names = SampleTags();
    }
    void TearDown() override {
        field.reset();
        Pump();
        // Nothing the field did is left raised once it is gone and the queue is empty.
        EXPECT_FALSE(IsKillFocusDisabled());
        EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
        ComboFixture::TearDown();
    }
    TagField& Make(RECT client = RECT{20, 20, 200, 41}, BOOL childControls = TRUE, BOOL button = TRUE) {
        field = std::make_unique<TagField>(&names, childControls, button);
        EXPECT_TRUE(field->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, &parent, kFieldId));
        Pump();
        return *field;
    }
    POINT ButtonCenter() const {
        RECT r = WindowRect(field->GetButton()->m_hWnd);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    HWND Edit() const { return field->GetEditCtrl()->m_hWnd; }
    bool Shown() const { return field->DialogWindow() && ::IsWindowVisible(field->DialogWindow()); }

    std::vector<CString> names;
    std::unique_ptr<TagField> field;
};

TEST_F(DropDialogTest, TwoClicksDropAndCloseTheSameKeptDialogAsATopmostPopupBelowTheField) {
    Make();
    ClickScreen(ButtonCenter());
    ASSERT_TRUE(field->IsDropDownDialogDown());
    HWND dlg = field->DialogWindow();
    const CDialog* first = field->GetDialog();
    // A top-level pop-up with a border, owned by the field as the framework records it.
    EXPECT_EQ(::GetParent(dlg), nullptr);
    const LONG style = ::GetWindowLongW(dlg, GWL_STYLE);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_TRUE(::GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(field->GetDialog()->GetOwner(), field.get());
    RECT k = WindowRect(field->m_hWnd), d = WindowRect(dlg);
    EXPECT_EQ(d.left, k.left);
    EXPECT_EQ(d.top, k.bottom);
    // It shows above the parent on the screen, the edit keeping the focus.
    qvtest::Image screen = qvtest::CaptureScreen();
    EXPECT_EQ(screen.At(d.left, d.top + 30), ::GetSysColor(COLOR_WINDOWFRAME));
    // The dialog made now takes the focus into its first tab stop, the list.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, IDC_QV_DROPDOWN_LIST));

    ClickScreen(ButtonCenter());
    EXPECT_FALSE(field->IsDropDownDialogDown());
    EXPECT_FALSE(::IsWindowVisible(dlg));
    EXPECT_EQ(::GetFocus(), Edit());
    ClickScreen(ButtonCenter());
    EXPECT_TRUE(field->IsDropDownDialogDown());
    EXPECT_EQ(field->GetDialog(), first);
    EXPECT_EQ(field->made, 1);
    EXPECT_EQ(field->Dialog()->shown, 1);
}

TEST_F(DropDialogTest, WithoutKeepingTheDialogIsDestroyedAtCloseAndMadeAnew) {
    Make();
    field->SetKeepDialog(FALSE);
    ClickScreen(ButtonCenter());
    HWND dlg = field->DialogWindow();
    ASSERT_TRUE(::IsWindow(dlg));
    ClickScreen(ButtonCenter());
    EXPECT_FALSE(::IsWindow(dlg));
    EXPECT_EQ(field->GetDialog(), nullptr);
    ClickScreen(ButtonCenter());
    EXPECT_TRUE(field->IsDropDownDialogDown());
    EXPECT_EQ(field->made, 2);
}

TEST_F(DropDialogTest, UpAndDownDropAndCloseButNotWithCtrlAndAltArrowsActAtTheRelease) {
    Make();
    ::SetFocus(Edit());
    Press(VK_DOWN);
    EXPECT_TRUE(field->IsDropDownDialogDown());
    // Made now, the dialog took the focus into its list (its first tab stop); arrows go there.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(field->DialogWindow(), IDC_QV_DROPDOWN_LIST));
    ::SetFocus(Edit());
    Press(VK_UP);
    EXPECT_FALSE(field->IsDropDownDialogDown());
    qvtest::KeyDown(VK_CONTROL);
    Press(VK_DOWN);
    qvtest::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_FALSE(field->IsDropDownDialogDown());
    qvtest::KeyDown(VK_MENU);
    qvtest::KeyDown(VK_DOWN);
    Pump();
    EXPECT_FALSE(field->IsDropDownDialogDown());  // not at the press
    qvtest::KeyUp(VK_DOWN);
    Pump();
    EXPECT_TRUE(field->IsDropDownDialogDown());
    qvtest::KeyUp(VK_MENU);
    Pump();
}

TEST_F(DropDialogTest, TypingCompletesThroughTheDialogAndTellsTheParentOfEveryChange) {
    Make();
    ::SetFocus(Edit());
    parent.commands.clear();
    Type(u"ta");
    EXPECT_EQ(Text(Edit()), u"Tank_Level");
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);  // the proposed tail is selected
    EXPECT_EQ(end, 10u);
    // The hidden dialog was made for the lookup and is not dropped.
    EXPECT_NE(field->GetDialog(), nullptr);
    EXPECT_FALSE(field->IsDropDownDialogDown());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(field->typed, (std::vector<UINT>{u't', u'a'}));
    // Every change reaches the parent, whatever the stored notify flag says.
    field->SetNofityParentOfEditChange(FALSE);
    const int before = parent.Count(QV_DDN_EDITCHANGE);
    EXPECT_GE(before, 2);
    Press(VK_BACK);
    EXPECT_EQ(parent.Count(QV_DDN_EDITCHANGE), before + 1);
    for (const auto& c : parent.commands)
        if (c.code == QV_DDN_EDITCHANGE) {
            EXPECT_EQ(c.id, kFieldId);
            EXPECT_EQ(c.from, field->m_hWnd);
        }
}

TEST_F(DropDialogTest, QuoteAndAtAreRefusedWithABeepAndEscapeReachesTheControl) {
    Make();
    ::SetFocus(Edit());
    CString pump(u"Pump");
    field->SetEditText(pump);
    qvtest::ClearBeeps();
    Type(u"\"@");
    EXPECT_EQ(Text(Edit()), u"Pump");
    EXPECT_EQ(qvtest::Beeps().size(), 2u);
    field->keys.clear();
    Press(VK_ESCAPE);
    EXPECT_EQ(Text(Edit()), u"Pump");
    EXPECT_EQ(field->keys, (std::vector<UINT>{VK_ESCAPE}));
    Press(VK_TAB);
    EXPECT_EQ(field->keys.back(), static_cast<UINT>(VK_TAB));
}

TEST_F(DropDialogTest, OwnFocusMovesKeepTheDialogAndAnotherWindowClosesItWithZero) {
    Make();
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 300, 200, 320), &parent, 99));
    ClickScreen(ButtonCenter());
    ASSERT_TRUE(field->IsDropDownDialogDown());
    HWND dlg = field->DialogWindow();
    // The focus into the dialog's list and back to the field by the control itself.
    HWND list = ::GetDlgItem(dlg, IDC_QV_DROPDOWN_LIST);
    RECT l = WindowRect(list);
    ClickScreen(POINT{l.left + 20, l.top + 20});
    EXPECT_TRUE(field->IsDropDownDialogDown());
    ::SetFocus(field->m_hWnd);  // passes it on to the dialog, which is down
    Pump();
    EXPECT_TRUE(field->IsDropDownDialogDown());
    EXPECT_TRUE(::IsChild(dlg, ::GetFocus()));  // the dialog hands it to its own control
    // Another window takes the focus: the dialog posts 0x5FF with 0 and the control closes it.
    ::SetFocus(other.m_hWnd);
    Pump();
    EXPECT_FALSE(field->IsDropDownDialogDown());
    EXPECT_FALSE(::IsWindowVisible(dlg));
    // Enter in the dialog closes it with IDOK as well.
    ClickScreen(ButtonCenter());
    ASSERT_TRUE(field->IsDropDownDialogDown());
    field->GetDialog()->SendMessage(WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_FALSE(field->IsDropDownDialogDown());
    EXPECT_EQ(::GetFocus(), Edit());
    other.DestroyWindow();
}

TEST_F(DropDialogTest, AWindowDestroyedBeforeItsPostedActivationArrivesGivesTheCountersBack) {
    Make();
    ClickScreen(ButtonCenter());
    HWND dlg = field->DialogWindow();
    // Mouse activations raise both counters and post 0x709 to themselves...
    field->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    ::SendMessageW(dlg, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(dlg), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_TRUE(IsKillFocusDisabled());
    EXPECT_EQ(QvIsBrowserBeingActivated(), 2);
    // ...and both windows go before the queue is read: the counters still come back to 0.
    field->DestroyWindow();
    EXPECT_FALSE(::IsWindow(dlg));
    Pump();
    EXPECT_FALSE(IsKillFocusDisabled());
    EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
    // The same when the object goes with its window still there.
    Make();
    field->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    field.reset();
    EXPECT_FALSE(IsKillFocusDisabled());
    EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
    // A stray 0x709 lowers nothing it did not raise.
    DisableKillFocus(TRUE);
    Make();
    field->SendMessage(WM_QV_POST_DROPDOWN_ACTIVATING);
    EXPECT_TRUE(IsKillFocusDisabled());
    DisableKillFocus(FALSE);
    DisableKillFocus(FALSE);  // never below 0
    EXPECT_FALSE(IsKillFocusDisabled());
    DisableKillFocus(TRUE);
    EXPECT_TRUE(IsKillFocusDisabled());
    DisableKillFocus(FALSE);
}

TEST_F(DropDialogTest, InsideADialogBoxTheFieldLeavesTabEnterAndEscapeToIt) {
    Make();
    EXPECT_EQ(field->SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_WANTALLKEYS));
    EXPECT_EQ(::SendMessageW(Edit(), WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_WANTALLKEYS));
    HWND box = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    HWND inner = ::CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 300, 200, box, nullptr, nullptr, nullptr);
    TagField inBox(&names);
    ASSERT_TRUE(inBox.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 31), CWnd::FromHandle(inner), 5));
    EXPECT_EQ(inBox.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_WANTARROWS));
    EXPECT_EQ(::SendMessageW(inBox.GetEditCtrl()->m_hWnd, WM_GETDLGCODE, 0, 0),
              static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_WANTARROWS));
    inBox.DestroyWindow();
    ::DestroyWindow(box);
}

TEST_F(DropDialogTest, AFieldWithoutChildControlsHasNoEditAndLooksUpInTheDialogOnly) {
    TagField& f = Make(RECT{20, 20, 200, 41}, FALSE);
    EXPECT_EQ(f.GetEditCtrl(), nullptr);
    EXPECT_EQ(f.GetButton(), nullptr);
    EXPECT_EQ(::GetWindow(f.m_hWnd, GW_CHILD), nullptr);
    EXPECT_EQ(f.GetEditText(), CString(u""));
    CString text(u"pu");
    EXPECT_TRUE(f.Lookup(text));
    EXPECT_EQ(text, CString(u"Pump_Run"));
    EXPECT_FALSE(Shown());
}

TEST_F(DropDialogTest, CloseOnUserEditOpensAndClosesByClicksOnAReadOnlyEdit) {
    Make();
    field->SetCloseDialogOnUserEdit(TRUE);
    field->SetEditReadOnly();
    RECT e = WindowRect(Edit());
    const POINT inEdit{e.left + 10, (e.top + e.bottom) / 2};
    ClickScreen(inEdit);
    EXPECT_TRUE(field->IsDropDownDialogDown());
    ClickScreen(inEdit);
    EXPECT_FALSE(field->IsDropDownDialogDown());
    EXPECT_EQ(::GetFocus(), Edit());
    // Focus given to the edit while the dialog is down closes it.
    ClickScreen(ButtonCenter());
    ASSERT_TRUE(field->IsDropDownDialogDown());
    ::SetFocus(parent.m_hWnd);
    ::SetFocus(Edit());
    Pump();
    EXPECT_FALSE(field->IsDropDownDialogDown());
}

struct PlaceCase {
    const char* name;
    RECT client;  // the field in its parent at (100, 100)
    bool above;
};

TEST_F(DropDialogTest, TheDialogDropsBelowOrAboveAndIsCutAtTheWorkAreasBottom) {
    // The parent reaches down to the task bar (work area bottom 994).
    ::MoveWindow(parent.m_hWnd, 100, 100, 1100, 894, FALSE);
    for (const PlaceCase& c : {PlaceCase{"below", {20, 20, 200, 41}, false},
                               PlaceCase{"above", {20, 850, 200, 871}, true}}) {
        SCOPED_TRACE(c.name);
        Make(c.client);
        ClickScreen(ButtonCenter());
        RECT k = WindowRect(field->m_hWnd), d = WindowRect(field->DialogWindow());
        EXPECT_EQ(c.above ? d.bottom : d.top, c.above ? k.top : k.bottom);
        EXPECT_EQ(d.left, k.left);
        field.reset();
        Pump();
    }
    // A screen too low for either: below, cut one pixel above the work area's bottom.
    qvtest::SetScreenSize(1280, 300);  // work area bottom 270
    Make(RECT{20, 50, 200, 71});
    ClickScreen(ButtonCenter());
    RECT k = WindowRect(field->m_hWnd), d = WindowRect(field->DialogWindow());
    EXPECT_EQ(d.top, k.bottom);
    EXPECT_EQ(d.bottom, 269);
}

TEST_F(DropDialogTest, OnTwoMonitorsTheDialogStaysOnTheFieldsMonitor) {
    qvtest::SetMonitors({{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 994}, true},
                         {RECT{-1024, 0, 0, 768}, RECT{-1024, 0, 0, 738}, false}});
    ::MoveWindow(parent.m_hWnd, -400, 600, 400, 130, FALSE);
    Make(RECT{300, 20, 390, 41});  // the right end of the left monitor, low on it
    ClickScreen(ButtonCenter());
    RECT k = WindowRect(field->m_hWnd), d = WindowRect(field->DialogWindow());
    EXPECT_EQ(d.right, 0);  // shifted left to the monitor's right edge
    EXPECT_EQ(d.bottom, k.top);  // above: no room below on that monitor
}

}  // namespace

namespace {

TEST_F(DropDialogTest, TheTipShowsTheWholeTextOnceThePointerHasBeenOverTheEdit) {
    Make();
    CString text(u"Conveyor_Speed_Setpoint_For_Line_3");
    field->SetEditText(text);
    ::SetFocus(Edit());  // the tip is made at the first focus
    Pump();
    CToolTipCtrl* tip = field->GetEditCtrl()->GetToolTip();
    ASSERT_NE(tip, nullptr);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tip->m_hWnd;
    info.hdr.code = TTN_NEEDTEXTW;
    LRESULT result = 5;
    // Before any pointer move over the edit no text is given.
    EXPECT_FALSE(field->GetEditCtrl()->GetToolTipText(&info, &result));
    EXPECT_EQ(result, 0);
    RECT e = WindowRect(Edit());
    qvtest::MovePointer(e.left + 5, e.top + 5);
    Pump();
    ::SendMessageW(field->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::u16string(info.lpszText), std::u16string(u"Conveyor_Speed_Setpoint_For_Line_3"));
    // A notification from another window is not the edit's.
    NMTTDISPINFOW other{};
    other.hdr.hwndFrom = parent.m_hWnd;
    EXPECT_FALSE(field->GetEditCtrl()->GetToolTipText(&other, &result));
}

TEST_F(DropDialogTest, AReadOnlyEnabledEditIsPaintedInTheWindowColour) {
    Make();
    CString text(u"Tank_Level");
    field->SetEditText(text);
    field->SetEditReadOnly();
    ::InvalidateRect(Edit(), nullptr, TRUE);
    Pump();
    qvtest::Image inside = qvtest::CaptureWindow(Edit(), true);
    ASSERT_FALSE(inside.pixels.empty());
    EXPECT_EQ(inside.At(inside.width - 3, inside.height / 2), ::GetSysColor(COLOR_WINDOW));
    // Disabled it turns to the read-only grey again.
    field->EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(Edit()));
    ::InvalidateRect(Edit(), nullptr, TRUE);
    Pump();
    inside = qvtest::CaptureWindow(Edit(), true);
    EXPECT_NE(inside.At(inside.width - 3, inside.height / 2), ::GetSysColor(COLOR_WINDOW));
}

}  // namespace

// The translation viewer through injected input, captured pixels and messages.
#include "frames/translation/translation_viewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/library.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/host.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resource.h"
#include "support/platform_test.h"
#include "win32/user.h"

namespace {

// The control's id, which arrives in the low word of wParam when the edit notifies its parent.
constexpr UINT kEditId = 55;

// The frame under everything: records the commands and clicks it gets.
class CRecordingFrame : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    std::vector<std::pair<WPARAM, LPARAM>> clicks;

protected:
    // Messages are noted and then passed on, so the frame still behaves like an ordinary window.
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_COMMAND) commands.emplace_back(w, l);
        if (m == WM_LBUTTONDOWN) clicks.emplace_back(w, l);
        return CWnd::WindowProc(m, w, l);
    }
};

// Sets up a frame with an edit control and a motor described in English and German, with German
// current. A test calls Make to attach a viewer to the edit, then FocusEdit to open its popup and
// CloseByFocus to close it. Make has to come first, because the viewer acts on the focus change.
class TranslationViewerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Time stands still unless a test advances it, so the popup's timer cannot fire by chance.
        qvtest::InstallManualClock(5000);
        // Parks the pointer outside the 800 by 600 frame, so that no popup opens under it and
        // starts a hover.
        qvtest::MovePointer(1200, 1000);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Project", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                   nullptr, nullptr));
        // The frame is a borderless popup at the screen origin, so these are screen coordinates
        // too: 300 wide, with its centre at x = 250.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(100, 300, 400, 322), &frame,
                                kEditId));
        controller = qvtest::host::AddController(u"Line4");
        motor = qvtest::host::AddComponent(controller, u"Motor_1");
        for (LPCWSTR n : {u"en-US", u"de-DE", u"fr-FR"}) qvtest::host::AddProjectLocale(controller, JmLocale(n));
        qvtest::host::SetProjectDefaultLocale(controller, JmLocale(u"en-US"));
        qvtest::host::SetCurrentLocale(controller, JmLocale(u"de-DE"));
        qvtest::host::SetDescription(motor, JmLocale(u"en-US"), u"Main drive motor");
        qvtest::host::SetDescription(motor, JmLocale(u"de-DE"), u"Hauptantriebsmotor");
        ::SetActiveWindow(frame.GetSafeHwnd());
    }
    void TearDown() override {
        // The viewer was given the address of the edit, so it goes while the edit and its window
        // still exist.
        viewer.reset();
        // The loaders' shared controller is the host's to keep valid; the model goes now.
        QV_CDocLangListLoader::m_pController = nullptr;
        // The child goes before its parent, and the platform is torn down only after both.
        edit.DestroyWindow();
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(AF_CTranslationViewer::WindowAlignment a = AF_CTranslationViewer::AlignCentre,
              JmObject* object = nullptr) {
        // When a test calls Make again, the assignment destroys the previous viewer before the new
        // one is initialised on the same edit.
        viewer = std::make_unique<AF_CTranslationViewer>(a);
        viewer->Initialize(&edit, object ? object : motor, a, TRUE);
    }
    HWND Popup() const { return viewer ? viewer->GetSafeHwnd() : nullptr; }
    // Asks whether the window exists at all, while Shown also wants it visible. Without a viewer
    // the handle is null and the answer is false.
    bool Open() const { return ::IsWindow(Popup()) != FALSE; }
    bool Shown() const { return Open() && ::IsWindowVisible(Popup()); }
    CRect PopupRect() const {
        CRect r;
        ::GetWindowRect(Popup(), &r);
        return r;
    }
    CRect EditRect() const {
        CRect r;
        ::GetWindowRect(edit.GetSafeHwnd(), &r);
        return r;
    }
    BYTE Alpha() const {
        // Stays 0 if the attributes cannot be read, which matches neither of the values the tests
        // expect.
        BYTE a = 0;
        ::GetLayeredWindowAttributes(Popup(), nullptr, &a, nullptr);
        return a;
    }
    void Pump() { qvtest::PumpUntilIdle(); }
    void FocusEdit() {
        ::SetFocus(edit.GetSafeHwnd());
        Pump();
    }
    // Moves the focus to the frame, which takes it from the edit and so closes the popup.
    void CloseByFocus() {
        ::SetFocus(frame.GetSafeHwnd());
        Pump();
    }
    CString EditText() {
        CString s;
        edit.GetWindowText(s);
        return s;
    }

    CRecordingFrame frame;
    CEdit edit;
    JmController* controller = nullptr;
    JmComponent* motor = nullptr;
    // Declared after the windows it works with, so it is also destroyed before them.
    std::unique_ptr<AF_CTranslationViewer> viewer;
};

TEST_F(TranslationViewerTest, FocusOpensItCentredAboveTheControlAtAlpha40) {
    Make();
    EXPECT_FALSE(Open());
    FocusEdit();
    ASSERT_TRUE(Shown());
    const CRect p = PopupRect(), c = EditRect();
    // The popup stands on the control: its bottom edge is the control's top edge, with no gap.
    EXPECT_EQ(p.bottom, c.top);
    EXPECT_EQ(p.left, (c.left + c.right) / 2 - p.Width() / 2);
    EXPECT_EQ(Alpha(), 40);
    // Opening must not take the focus, or the user's typing would go to the popup and not to the
    // control.
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    // The selector holds the object's languages, the current one selected, its text shown.
    EXPECT_EQ(viewer->Selector().GetCurSelDisplayText(), CString(u"German (Germany)"));
    CString shown;
    viewer->DocumentationEdit().GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"Hauptantriebsmotor"));
    CloseByFocus();
    EXPECT_FALSE(Open());
}

TEST_F(TranslationViewerTest, OpenedByClickAndKeysButNotByTab) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    viewer->OnOK();
    EXPECT_FALSE(Open());
    // OnOK closed the popup, and the test moves no focus from there on, so what happens next is
    // due to the key alone.
    qvtest::PressKey(VK_TAB);
    Pump();
    EXPECT_FALSE(Open());
    qvtest::PressKey(VK_END);
    Pump();
    EXPECT_TRUE(Open());
    // Closed once more, so that the click has something to open.
    viewer->OnOK();
    const CRect c = EditRect();
    qvtest::ClickAt(c.left + 5, c.top + 5);
    Pump();
    EXPECT_TRUE(Open());
}

TEST_F(TranslationViewerTest, PlacedForEachAlignment) {
    const CRect c = EditRect();
    for (auto a : {AF_CTranslationViewer::AlignWidth, AF_CTranslationViewer::AlignCentre,
                   AF_CTranslationViewer::AlignCursor, AF_CTranslationViewer::AlignCaret}) {
        // This x is also the centre of the edit, so the popup's middle lies at 250 for AlignCentre
        // and its left edge for AlignCursor. The y is below the edit, away from the popup above
        // it.
        qvtest::MovePointer(250, 500);
        Make(a);
        FocusEdit();
        ASSERT_TRUE(Open()) << a;
        const CRect p = PopupRect();
        EXPECT_EQ(p.bottom, c.top) << a;
        if (a == AF_CTranslationViewer::AlignWidth) {
            EXPECT_EQ(p.left, c.left);
            EXPECT_EQ(p.Width(), c.Width());
            CRect e;
            ::GetWindowRect(viewer->DocumentationEdit().GetSafeHwnd(), &e);
            // The documentation edit is stretched along with the popup, to the control's full 300.
            EXPECT_EQ(e.Width(), c.Width());
            CRect close;
            ::GetWindowRect(::GetDlgItem(Popup(), IDOK), &close);
            EXPECT_GT(close.right, p.right - 20);  // the small buttons stay at the right edge
            EXPECT_LE(close.right, p.right);
        }
        if (a == AF_CTranslationViewer::AlignCursor) {
            EXPECT_EQ(p.left, 250);
        }
        if (a == AF_CTranslationViewer::AlignCaret) {
            // The caret position comes in client coordinates of the edit and has to be converted
            // before it can be compared with the popup's rectangle.
            POINT caret{};
            ::GetCaretPos(&caret);
            ::ClientToScreen(edit.GetSafeHwnd(), &caret);
            EXPECT_EQ(p.left, caret.x);
        }
        // Takes the focus away, because setting it on a window that already has it sends no
        // message and the next viewer would not open.
        CloseByFocus();
    }
}

TEST_F(TranslationViewerTest, FollowsItsControlAndCannotBeMovedAway) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    edit.SetWindowPos(nullptr, 150, 350, 300, 22, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // Both rectangles are read again after the move. The edit now runs from 150 to 450, so the
    // popup has to be centred on 300 instead of 250.
    CRect p = PopupRect(), c = EditRect();
    EXPECT_EQ(p.bottom, c.top);
    EXPECT_EQ(p.left, (c.left + c.right) / 2 - p.Width() / 2);
    ::SetWindowPos(Popup(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No messages are pumped after the attempted move to (10, 10), so the popup must hold its
    // place within the SetWindowPos call itself.
    EXPECT_EQ(PopupRect(), p);
}

TEST_F(TranslationViewerTest, HoverMakesItOpaqueAfterAMillisecondAndAnnouncesTheActivationOnce) {
    // The counter is global, so the test compares with its starting value and not with zero.
    const int before = QvIsBrowserBeingActivated();
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    const CRect p = PopupRect();
    qvtest::MovePointer(p.left + 5, p.bottom - 5);  // over the documentation edit: its watcher tells
    Pump();
    // The pointer is over the popup, but the clock has not moved, so the timer is still waiting.
    EXPECT_EQ(Alpha(), 40);
    // The 1 ms timer runs at the system's shortest period, 10 ms.
    qvtest::AdvanceClock(10);
    Pump();
    EXPECT_EQ(Alpha(), 255);
    // Turning opaque announces the activation exactly once, and the closing below takes back that
    // one step.
    EXPECT_EQ(QvIsBrowserBeingActivated(), before + 1);
    CloseByFocus();
    EXPECT_EQ(QvIsBrowserBeingActivated(), before);
    EXPECT_EQ(viewer->GetWatcherCount(), 0);  // the popup's watchers went with it
}

TEST_F(TranslationViewerTest, ClosingWithoutAnnouncingLeavesTheCounterAlone) {
    QvSetBrowserBeingActivated(TRUE);  // someone else's activation
    // Read after the other party's activation has been counted. This popup is never hovered and so
    // announces nothing; if closing it lowered the counter anyway, it would cancel an activation
    // that is not its own.
    const int before = QvIsBrowserBeingActivated();
    Make();
    FocusEdit();
    CloseByFocus();
    EXPECT_EQ(QvIsBrowserBeingActivated(), before);
    // Balances the call at the top, since the counter would otherwise stay raised for later tests.
    QvSetBrowserBeingActivated(FALSE);
}

TEST_F(TranslationViewerTest, PasteFillsTheControlNotifiesTheParentAndKeepsThePopup) {
    Make();
    edit.SetWindowText(u"old");
    FocusEdit();
    ASSERT_TRUE(Open());
    // Drops what was recorded so far, so that a change notification from setting "old" cannot be
    // taken for the one from the paste.
    frame.commands.clear();
    ::SendMessageW(::GetDlgItem(Popup(), IDC_TRANSLATION_PASTE), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(EditText(), CString(u"Hauptantriebsmotor"));
    bool changed = false;
    // Other commands may arrive as well, so one match is enough: the edit's id, EN_CHANGE and the
    // edit's own handle together.
    for (auto [w, l] : frame.commands)
        changed |= LOWORD(w) == kEditId && HIWORD(w) == EN_CHANGE && l == reinterpret_cast<LPARAM>(edit.GetSafeHwnd());
    EXPECT_TRUE(changed);
    // The click was on a button in the popup, yet the control has the focus afterwards, which is
    // also what keeps the popup open.
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    EXPECT_TRUE(Open());
    CloseByFocus();
    EXPECT_EQ(EditText(), CString(u"Hauptantriebsmotor"));  // not restored
}

// Starts with the popup open on a control that shows the default language's text, because the
// object has none in the current language. The three tests differ in what happens to the control
// before it closes.
class TranslationViewerDefaultTextTest : public TranslationViewerTest {
protected:
    void SetUp() override {
        TranslationViewerTest::SetUp();
        qvtest::host::SetDescription(motor, JmLocale(u"de-DE"), u"");  // the current language has none
        Make();
        // Set before the focus arrives, since the viewer deals with the control's text when it
        // opens. It equals the English description exactly.
        edit.SetWindowText(u"Main drive motor");
        FocusEdit();
        ASSERT_TRUE(Open());
    }
};

TEST_F(TranslationViewerDefaultTextTest, TheDefaultTextIsEmptiedWhileOpenAndComesBack) {
    EXPECT_EQ(EditText(), CString());
    // Without a German text the selector falls back to the default language.
    EXPECT_EQ(viewer->Selector().GetCurSelDisplayText(), CString(u"English (United States)"));
    CloseByFocus();
    EXPECT_EQ(EditText(), CString(u"Main drive motor"));
}

TEST_F(TranslationViewerDefaultTextTest, TypingKeepsWhatTheUserWrote) {
    // The control was emptied on opening, so the typed letter becomes its whole text. Closing must
    // not put the default text back over it.
    qvtest::TypeText(u"X");
    Pump();
    CloseByFocus();
    EXPECT_EQ(EditText(), CString(u"X"));
}

TEST_F(TranslationViewerDefaultTextTest, AnEditWithoutTypingIsNeverUndone) {
    // Changes the text without any keystroke, as a menu command would. The text is no longer what
    // the viewer left there, so closing keeps it.
    edit.SetWindowText(u"cut by a menu");
    CloseByFocus();
    EXPECT_EQ(EditText(), CString(u"cut by a menu"));
}

TEST_F(TranslationViewerTest, F1InTheDocumentationEditGoesBackToTheControl) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    HWND doc = viewer->DocumentationEdit().GetSafeHwnd();
    MSG msg{doc, WM_KEYDOWN, VK_F1, 0, 0, POINT{0, 0}};
    viewer->OnSelchangeCombo();  // a language picked: the focus is the control's again
    // TRUE means the key was consumed and goes no further, whereas the ordinary letter below is
    // left to the edit.
    EXPECT_TRUE(viewer->DocumentationEdit().PreTranslateMessage(&msg));
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    MSG other{doc, WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}};
    EXPECT_FALSE(viewer->DocumentationEdit().PreTranslateMessage(&other));
}

TEST_F(TranslationViewerTest, AnObjectWithoutLanguagesShowsNoPopup) {
    // This component gets no description in any language, so the viewer has nothing to offer.
    JmComponent* bare = qvtest::host::AddComponent(controller, u"Valve_2");
    Make(AF_CTranslationViewer::AlignCentre, bare);
    FocusEdit();
    // Asks only that nothing is visible. Once the focus has gone, no window may exist at all.
    EXPECT_FALSE(Shown());
    CloseByFocus();
    EXPECT_FALSE(Open());
}

TEST_F(TranslationViewerTest, AClickThroughReachesTheWindowBeneathAtTheRealPoint) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    const CRect p = PopupRect();
    // A move starts the fade-in; the click comes before it is done.
    ::SendMessageW(Popup(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    // Only the click passed on by the popup should be counted.
    frame.clicks.clear();
    POINT screen{p.left + 30, p.top + 4};
    // The same screen point is needed in two systems: in the popup's client coordinates for the
    // message sent, and in the frame's for the message expected.
    POINT client = screen;
    ::ScreenToClient(Popup(), &client);
    ::SendMessageW(Popup(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    Pump();
    EXPECT_FALSE(Open());
    // Fatal on failure, because the checks below index the first click.
    ASSERT_EQ(frame.clicks.size(), 1u);
    POINT expected = screen;
    ::ScreenToClient(frame.GetSafeHwnd(), &expected);
    EXPECT_EQ(frame.clicks[0].first, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(frame.clicks[0].second, MAKELPARAM(expected.x, expected.y));
}

TEST_F(TranslationViewerTest, TipRequestsAreForwardedOnlyInsideThePopup) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    qvtest::MovePointer(10, 10);  // over the frame, outside the popup
    Pump();
    frame.commands.clear();
    // Zeroed, so a text pointer that is still null afterwards shows that nobody answered the
    // request.
    NMTTDISPINFOW info{};
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.idFrom = 3;
    LRESULT r = ::SendMessageW(Popup(), WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(info.lpszText, nullptr);
}

TEST(LanguageTipText, NamesTheLanguageThreeWays) {
    // This test has no fixture, so it resets the platform itself, here and at the end.
    qvtest::ResetPlatform();
    QV_CDocLangListLoader::m_pController = nullptr;  // the built-in languages
    EXPECT_EQ(QvLanguageTipText(u"German (Germany)"), CString(u"German (Germany)\nde-DE  [Deutsch (Deutschland)]"));
    // The native name in brackets is left out where it would only repeat the display name.
    EXPECT_EQ(QvLanguageTipText(u"English (United States)"), CString(u"English (United States)\nen-US"));
    EXPECT_EQ(QvLanguageTipText(u"Klingon"), CString(u"Klingon"));
    // Cut at the limit, never between the halves of a pair.
    CString longName;
    // The 498 letters and a two-unit surrogate pair make 500 units. That is over the default
    // limit, and the pair is dropped whole, which leaves 498. With a limit of 500 the pair, at
    // units 498 and 499, just fits and only the added letters are cut.
    for (int i = 0; i < 498; ++i) longName += u"a";
    longName += u"\U0001F600";
    EXPECT_EQ(QvLanguageTipText(longName).GetLength(), 498);
    longName += u"bbbb";
    EXPECT_EQ(QvLanguageTipText(longName, 500).GetLength(), 500);
    qvtest::ResetPlatform();
}

TEST_F(TranslationViewerTest, PasteButtonDrawsAPushFrameOnlyWhenHot) {
    Make();
    FocusEdit();
    ASSERT_TRUE(Open());
    AF_CTranslationViewerButton& button = viewer->PasteButton();
    CRect r;
    button.GetClientRect(&r);
    EXPECT_EQ(r.Width(), 16 + 6);
    EXPECT_EQ(r.Height(), 16 + 6);
    // Calls DrawItem directly on an off-screen canvas and returns three pixels: the two opposite
    // corners, where the frame would be, and one inside it. The canvas starts in RGB(1, 2, 3), so
    // a spot that was not painted would show up as a wrong colour.
    auto draw = [&](UINT state) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(r.Width(), r.Height(), RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = button.GetSafeHwnd();
        dis.hDC = canvas.dc;
        dis.rcItem = r;
        dis.itemState = state;
        button.DrawItem(&dis);
        std::vector<COLORREF> px{canvas.Pixel(0, 0), canvas.Pixel(r.right - 1, r.bottom - 1), canvas.Pixel(2, 2)};
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return px;
    };
    const COLORREF face = AF_CTranslationViewerButton::kFace;
    EXPECT_EQ(draw(0), (std::vector<COLORREF>{face, face, face}));
    ::SendMessageW(button.GetSafeHwnd(), WM_MOUSEHOVER, 0, 0);
    EXPECT_TRUE(button.IsHot());
    // The item state is 0 as before, so the frame comes from the button's own hot flag. It is
    // light at the top left and dark at the bottom right; pressing turns the top left dark.
    std::vector<COLORREF> hot = draw(0);
    EXPECT_EQ(hot[0], GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(hot[1], GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(hot[2], face);  // the frame alone: the face stays the popup's grey
    std::vector<COLORREF> pushed = draw(ODS_SELECTED);
    EXPECT_EQ(pushed[0], GetSysColor(COLOR_3DDKSHADOW));
    ::SendMessageW(button.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.IsHot());
}

}  // namespace

namespace {

// The using-declaration makes GetToolTipText callable from the test, which can then pass a request
// straight to it.
class CSelectorProbe : public QV_CDocLangSelector {
public:
    using QV_CDocLangSelector::GetToolTipText;
};

TEST_F(TranslationViewerTest, TheSelectorsTipComesOnlyAfterAMouseMoveAndNamesTheLanguage) {
    QV_CDocLangListLoader loader(controller);
    CSelectorProbe selector;
    ASSERT_TRUE(selector.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                CRect(10, 10, 250, 200), &frame, 77));
    loader.InitLanguageCombo(&selector, true, false, false, false);
    selector.SelectItemFromString(u"German (Germany)", false);
    // A key message makes the tooltip exist without counting as a mouse move, so the refusal below
    // can be tested.
    MSG key{selector.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}};
    selector.PreTranslateMessage(&key);  // makes the tooltip
    ASSERT_NE(selector.GetLanguageToolTip(), nullptr);
    NMTTDISPINFOW info{};
    // The request has to name the selector's own tooltip as its sender; the last check sends the
    // same request under the frame's handle.
    info.hdr.hwndFrom = selector.GetLanguageToolTip()->GetSafeHwnd();
    info.hdr.code = TTN_NEEDTEXTW;
    // Neither 0 nor 1, so that both the refusal and the answer are seen to write the result.
    LRESULT result = 7;
    EXPECT_FALSE(selector.GetToolTipText(&info.hdr, &result));  // no mouse movement yet
    EXPECT_EQ(result, 0);
    // The two points agree: the selector is at (10, 10) in the frame, so client (5, 5) is screen
    // (15, 15).
    MSG move{selector.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, POINT{15, 15}};
    selector.PreTranslateMessage(&move);
    EXPECT_EQ(selector.GetTipState(), 0);
    ASSERT_TRUE(selector.GetToolTipText(&info.hdr, &result));
    EXPECT_EQ(result, 1);
    // The text is read after the call has returned, so the buffer behind the pointer has to
    // outlive it.
    EXPECT_EQ(std::u16string(info.lpszText), std::u16string(u"German (Germany)\nde-DE  [Deutsch (Deutschland)]"));
    // Another tooltip's request is not answered.
    info.hdr.hwndFrom = frame.GetSafeHwnd();
    EXPECT_FALSE(selector.GetToolTipText(&info.hdr, &result));
    selector.DestroyWindow();
}

}  // namespace

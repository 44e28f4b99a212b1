// The condition and action dialog run modally with scripted input: where its labels, values,
// warnings, prompt and buttons go, values cut with "...", check boxes read after closing, the
// answers and the callbacks, when Esc and the Close box may end it (also without any button),
// context help, and a second showing of one object.
#include "frames/dialogs/condition_action_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/library.h"
#include "frames/dialogs/condition_action_layout.h"
#include "qvtest/dialogs.h"
#include "qvtest/help.h"
#include "qvtest/input.h"
#include "qvtest/kernel.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/dialogs.h"
#include "win32/menus.h"
#include "win32/static_control.h"

namespace {

// An id for which the string table is expected to give nothing: the calls that take it below must
// answer FALSE.
constexpr UINT kMissingString = 9999;
// Lies inside 2501 to 2600, the range in which AddWarning accepts a check box id. The tests also
// use kBox + 1 and kBox + 2, so a new value has to leave room for these.
constexpr UINT kBox = 2510;

// What the user sees of one child window, in the dialog's client coordinates.
struct Child {
    // Usable while the dialog is open. The other members are copies, which is why tests can
    // compare them after DoModal has returned and the window is gone.
    HWND hwnd;
    std::u16string cls;
    CString text;
    CRect rect;
    DWORD style;
    int id;
    bool visible;
};

// Walks the direct children in their window order, so grandchildren are left out. Tests index the
// icons in this order and take the first one as the first warning's, so the list must not be
// sorted here.
std::vector<Child> Children(HWND dialog) {
    std::vector<Child> out;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        WCHAR cls[64] = {};
        ::GetClassNameW(c, cls, 64);
        // The two empty braces are text and rect, filled just below. IsWindowVisible also looks at
        // the parents, so a snapshot taken before the dialog itself is shown would call its
        // children hidden.
        Child child{c, cls, {}, {}, static_cast<DWORD>(::GetWindowLongW(c, GWL_STYLE)), ::GetDlgCtrlID(c),
                    ::IsWindowVisible(c) != FALSE};
        CWnd::FromHandle(c)->GetWindowText(child.text);
        ::GetWindowRect(c, &child.rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&child.rect), 2);
        out.push_back(child);
    }
    return out;
}

// Gives the earliest child with exactly this text, or null. The pointer leads into the given
// vector, so the vector has to outlive it and must not grow meanwhile. Buttons made by the fixture
// share one caption and can't be told apart this way; they are found by id.
const Child* WithText(const std::vector<Child>& children, LPCWSTR text) {
    for (const Child& c : children)
        if (c.text == CString(text)) return &c;
    return nullptr;
}

CString Text(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// The dialog's layout units in pixels.
struct Units {
    int lineHeight, rowGap, gap, buttonHeight, minButtonWidth, bottomMargin;
};

// A rectangle of 4 by 8 dialog units maps to the font's base width and height, from which the
// other sizes follow with whole-number division. With a base of 6 by 13 pixels the line height is
// 9 * 13 / 8 = 14, the row gap 4, the gap 7, the button height 22, the least button width 43 and
// the bottom margin 11.
Units UnitsOf(HWND dialog) {
    RECT base{0, 0, 4, 8};
    ::MapDialogRect(dialog, &base);
    return {9 * base.bottom / 8, 3 * base.bottom / 8, 5 * base.right / 4, 14 * base.bottom / 8, 29 * base.right / 4,
            7 * base.bottom / 8};
}

int TextWidthIn(HWND dialog, const CString& text) {
    HDC dc = ::GetDC(dialog);
    // A fresh device context has the system font selected, so without this the width would be
    // measured in another font than the one the dialog draws with. The old font goes back before
    // the context is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(dialog, dc);
    return size.cx;
}

// Sends a mouse click to the middle of the button on the screen rather than a WM_COMMAND, so the
// click passes through the same input path as a user's. The id must name an existing control:
// otherwise the rectangle stays zero and the click lands at the screen's origin.
void ClickButton(HWND dialog, int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    qvtest::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Alt has to be down while F4 is pressed, since that makes it a system key which Windows turns
// into SC_CLOSE. It is released at the end so that it doesn't stay down for later input.
void AltF4() {
    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey(VK_F4);
    qvtest::KeyUp(VK_MENU);
}

// Gives each test its own application object and the two helpers the tests share: Buttons fills
// the parallel caption and id lists, and Run shows the dialog with a function in the user's place.
class ConditionActionDlgTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        app = std::make_unique<CWinApp>(u"ConditionActionDlgTest");
        // Reading the count also resets it, so loops left over from an earlier test are not
        // charged to this one.
        qvtest::TakeUnansweredModalLoops();
    }
    void TearDown() override {
        // The application object goes before the platform it was created on, in the reverse order
        // of SetUp.
        app.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<CWinApp> app;

    // Buttons with short captions ("??") and the given command ids.
    static void Buttons(AF_CConditionActionDlg& dlg, const std::vector<UINT>& ids) {
        // Captions and command ids belong together by position, so both lists must grow in step.
        // The test for half-made controls builds its own lists because it needs them to differ in
        // length.
        CUIntArray strings, commands;
        for (UINT id : ids) {
            strings.Add(IDS_UNKNOWN_OPERAND);
            commands.Add(id);
        }
        EXPECT_TRUE(dlg.SetButtonStringIDs(strings));
        dlg.SetButtonCmdIDs(commands);
    }

    // Runs the dialog with the responder as the user; the result, and whether the loop ran out
    // of input before anything ended it.
    static INT_PTR Run(AF_CConditionActionDlg& dlg, std::function<void(HWND)> user, bool* unanswered = nullptr) {
        // DoModal doesn't return until the dialog has ended, so the responder must be in place
        // before it. For the same reason a responder may capture the caller's local variables by
        // reference.
        qvtest::RespondToModalDialogs(std::move(user));
        INT_PTR result = dlg.DoModal();
        // Taken after every run, whether or not the caller asks for it, so that the next run
        // starts from zero. The result alone is not enough: the closing tests get IDCANCEL both
        // from a dialog that was cancelled and from one whose input ran out.
        int left = qvtest::TakeUnansweredModalLoops();
        if (unanswered) *unanswered = left != 0;
        return result;
    }
};

// ---- the layout arithmetic ----------------------------------------------------------------

TEST(ConditionActionLayout, LineEstimateStartsANewLineAtTheWordThatPassesTheWidth) {
    // The words are given as pixel widths, start is where the first one begins on the first line,
    // and lines is the expected count.
    struct Case {
        std::vector<int> words;
        int width, start, lines;
    };
    // Space 5: every word costs its width plus 5.
    const Case cases[] = {
        {{}, 100, 0, 1},
        {{40, 40}, 100, 0, 1},             // 45 + 45 = 90
        {{40, 40, 40}, 100, 0, 2},         // the third ends at 135
        {{50, 44}, 100, 0, 1},             // 55, then 55 + 44 = 99 fits
        {{50, 46}, 100, 0, 2},             // 55 + 46 = 101 passes
        {{120}, 100, 0, 2},                // a word wider than the line still counts a break
        {{40, 40}, 100, 15, 1},            // a check box's text starts at 15: 60, then 60 + 40 = 100 fits
        {{40, 41}, 100, 15, 2},            // 60 + 41 = 101 passes
        {{30, 30, 30, 30, 30, 30}, 70, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "words " << c.words.size() << " width " << c.width << " start " << c.start);
        // The last case traced: every word costs 35. The first two end at 30 and 65, the third
        // would end at 70 + 30 = 100 and passes 70, so it opens line two at 0; the fifth opens
        // line three in the same way. A word that ends exactly at the width still fits, as the
        // cases ending at 100 show.
        EXPECT_EQ(qv::dialogs::EstimateLineCount(c.words, 5, c.width, c.start), c.lines);
    }
}

TEST(ConditionActionLayout, WordsAreSplitAtRunsOfSpaces) {
    // Runs of spaces must not yield empty words. In the line estimate an empty word would still
    // cost one space and could push a later word onto a new line too early.
    std::vector<CString> words = qv::dialogs::SplitWords(u"  Motor_Run   is  on ");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], CString(u"Motor_Run"));
    EXPECT_EQ(words[2], CString(u"on"));
    EXPECT_TRUE(qv::dialogs::SplitWords(u"   ").empty());
}

TEST(ConditionActionLayout, GroupLabelsStandOneRowGapFurtherDown) {
    // Rows are 14 + 4 = 18 apart, giving 30, 48 and 66. The second group label gets one more gap
    // of 4, so it stands at 66 + 18 + 4 = 88 and its item at 106. The first group label stands at
    // the start without that extra gap.
    EXPECT_EQ(qv::dialogs::LabelRowTops(30, 14, 4, {true, false, false, true, false}),
              (std::vector<int>{30, 48, 66, 88, 106}));
    EXPECT_TRUE(qv::dialogs::LabelRowTops(30, 14, 4, {}).empty());
    // The limit is 35 percent of the area's width, rounded down: 1280 gives 448 and 1000 gives
    // 350. The third area lies left of the origin with its right edge at 0, so the width has to be
    // right minus left: 1024 gives 358.4, cut to 358.
    EXPECT_EQ(qv::dialogs::MaxTextWidth({0, 0, 1280, 994}), 448);
    EXPECT_EQ(qv::dialogs::MaxTextWidth({0, 0, 1000, 700}), 350);
    EXPECT_EQ(qv::dialogs::MaxTextWidth({-1024, 0, 0, 768}), 358);
}

// ---- layout in the dialog ----------------------------------------------------------------

TEST_F(ConditionActionDlgTest, TwoLabelGroupsShareColumnsAndValuesStandBesideTheirItemLabels) {
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK, IDCANCEL});
    dlg.SetTitle(u"Download");
    dlg.SetConditionText(u"XIC(Motor_Run) OTE(Horn)");
    // The first id is the group label, the ones after it are its item labels, and the 0 ends the
    // list.
    ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, IDS_CHECK_NOT_INCLUDED, 0));
    ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_ALREADY_EXISTS, IDS_CHECK_ALL_CHILDREN, 0));
    // Values are not tied to a group by name. They fill the item rows in the order added, running
    // on from one group into the next: Conveyor and Filler take the first group's two items,
    // Alarms the second group's one.
    dlg.AddGroupItemValue(u"Conveyor", true);
    dlg.AddGroupItemValue(u"Filler", true);
    dlg.AddGroupItemValue(u"Alarms", true);

    std::vector<Child> children;
    Units u{};
    int groupWidth = 0, itemWidth = 0;
    CString title;
    Run(dlg, [&](HWND d) {
        children = Children(d);
        u = UnitsOf(d);
        // Both maxima run over the two groups together, because the groups share their columns: a
        // long label in one group widens the column in the other as well.
        groupWidth = std::max(TextWidthIn(d, Text(IDS_E_FAIL)), TextWidthIn(d, Text(IDS_ALREADY_EXISTS)));
        itemWidth = std::max({TextWidthIn(d, Text(IDS_CHECK_INCLUDED)), TextWidthIn(d, Text(IDS_CHECK_NOT_INCLUDED)),
                              TextWidthIn(d, Text(IDS_CHECK_ALL_CHILDREN))});
        CWnd::FromHandle(d)->GetWindowText(title);
        ::EndDialog(d, IDOK);
    });
    EXPECT_EQ(title, CString(u"Download"));
    const Child* condition = nullptr;
    const Child* label = nullptr;
    for (const Child& c : children) {
        if (c.id == IDC_CONDITION_TEXT) condition = &c;
        if (c.id == IDC_CONDITION_LABEL) label = &c;
    }
    ASSERT_TRUE(condition && label);
    EXPECT_EQ(label->text, CString(u"Condition:"));
    EXPECT_EQ(condition->text, CString(u"XIC(Motor_Run) OTE(Horn)"));

    const Child* rows[5] = {WithText(children, u"There was an unspecified failure."), WithText(children, u"Included"),
                            WithText(children, u"Not included"), WithText(children, u"It already exists."),
                            WithText(children, u"All children are included")};
    for (const Child* r : rows) ASSERT_NE(r, nullptr);
    // One step is a line height plus a row gap. With a line of 14 and a gap of 4, the rows stand
    // 0, 18, 36, 58 and 76 below the first: the second group label is pushed down by one gap more,
    // and the item under it keeps that shift.
    const int first = condition->rect.bottom + 3 * u.rowGap;
    const int expectedTops[5] = {first, first + u.lineHeight + u.rowGap, first + 2 * (u.lineHeight + u.rowGap),
                                 first + 3 * (u.lineHeight + u.rowGap) + u.rowGap,
                                 first + 4 * (u.lineHeight + u.rowGap) + u.rowGap};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool group = i == 0 || i == 3;
        EXPECT_EQ(rows[i]->rect.top, expectedTops[i]);
        EXPECT_EQ(rows[i]->rect.Height(), u.lineHeight);
        EXPECT_EQ(rows[i]->rect.left, group ? label->rect.left : condition->rect.left);
        EXPECT_EQ(rows[i]->rect.Width(), group ? groupWidth : itemWidth);
    }

    // Values: on the item label rows, from past the widest label to the condition's right edge.
    const int valueLeft = std::max(label->rect.left + groupWidth, condition->rect.left + itemWidth) + u.gap;
    // Indexes into rows that skip 0 and 3, since group labels have no value beside them.
    const int itemRows[3] = {1, 2, 4};
    LPCWSTR values[3] = {u"Conveyor", u"Filler", u"Alarms"};
    for (int i = 0; i < 3; ++i) {
        const Child* value = WithText(children, values[i]);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->rect, CRect(valueLeft, rows[itemRows[i]]->rect.top, condition->rect.right,
                                     rows[itemRows[i]]->rect.top + u.lineHeight));
        // A static control without SS_NOTIFY lets the mouse through to its parent, so a tip would
        // get no mouse messages from it.
        EXPECT_NE(value->style & SS_NOTIFY, 0u) << "a truncating static, for its tip";
    }
}

TEST_F(ConditionActionDlgTest, ALongValueIsCutWithDotsAtTheEndItsFlagGives) {
    // The start and the end of the long value differ, so text kept from the wrong end can't pass
    // the comparisons below. The repeated prefix adds 51 characters to make sure that the whole is
    // too wide for its column.
    const CString tail = u"Program:Conveyor.Routine:Jam_Detection.Rung_0042.Jam_Timer.PRE";
    CString longValue;
    for (int i = 0; i < 3; ++i) longValue += u"Packaging_Line_3/";
    longValue += tail;
    struct Case {
        bool keepLeft;
        bool dotsFirst;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK});
        dlg.SetConditionText(u"XIC(Jam_Timer.DN)");
        ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, IDS_CHECK_NOT_INCLUDED, 0));
        dlg.AddGroupItemValue(longValue, c.keepLeft);
        dlg.AddGroupItemValue(u"Short", c.keepLeft);
        CString shown, shortShown;
        int width = 0, room = 0;
        Run(dlg, [&](HWND d) {
            std::vector<Child> children = Children(d);
            const Child* label = WithText(children, u"Included");
            ASSERT_NE(label, nullptr);
            for (const Child& ch : children) {
                // The text of a cut value isn't known beforehand, so the value is found by its
                // place: the control whose top equals that of the first item label, other than the
                // label itself.
                if (ch.rect.top != label->rect.top || ch.hwnd == label->hwnd) continue;
                shown = ch.text;
                room = ch.rect.Width();
                width = TextWidthIn(d, ch.text);
            }
            ASSERT_NE(WithText(children, u"Short"), nullptr) << "a value that fits is shown whole";
            ::EndDialog(d, IDOK);
        });
        SCOPED_TRACE(c.keepLeft ? "keep left" : "keep right");
        ASSERT_GT(shown.GetLength(), 3);
        EXPECT_LT(shown.GetLength(), longValue.GetLength());
        // The measured text includes the three dots, so the room for them must have been taken
        // into account when cutting.
        EXPECT_LE(width, room);
        if (c.dotsFirst) {
            EXPECT_EQ(shown.Left(3), CString(u"..."));
            // Without its dots the shown text must be an unbroken tail of the value. For a shown
            // length of 40 that means the last 37 characters; the other branch checks the head in
            // the same way.
            EXPECT_EQ(longValue.Right(shown.GetLength() - 3), shown.Mid(3));
        } else {
            EXPECT_EQ(shown.Right(3), CString(u"..."));
            EXPECT_EQ(longValue.Left(shown.GetLength() - 3), shown.Left(shown.GetLength() - 3));
        }
    }
}

TEST_F(ConditionActionDlgTest, WithoutAConditionTheLineIsHiddenAndTheContentMovesUp) {
    // With labels: they still start three row gaps below where the condition ends.
    {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK});
        ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, 0));
        dlg.AddGroupItemValue(u"Conveyor", true);
        std::vector<Child> children;
        Units u{};
        Run(dlg, [&](HWND d) {
            children = Children(d);
            u = UnitsOf(d);
            ::EndDialog(d, IDOK);
        });
        for (const Child& c : children)
            if (c.id == IDC_CONDITION_TEXT || c.id == IDC_CONDITION_LABEL) {
                // Hidden is not the same as gone: both controls keep a rectangle, and the checks
                // in this test use the condition's as the anchor from which the content below is
                // placed.
                EXPECT_FALSE(c.visible) << c.id;
            }
        const Child* condition = nullptr;
        for (const Child& c : children)
            if (c.id == IDC_CONDITION_TEXT) condition = &c;
        ASSERT_TRUE(condition && WithText(children, u"There was an unspecified failure."));
        EXPECT_EQ(WithText(children, u"There was an unspecified failure.")->rect.top,
                  condition->rect.bottom + 3 * u.rowGap);
    }
    // Without labels: warnings start at the condition's top, and so does a prompt alone.
    {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK});
        ASSERT_TRUE(dlg.AddWarnings(u"The controller is in Run mode.", nullptr));
        std::vector<Child> children;
        Run(dlg, [&](HWND d) {
            children = Children(d);
            ::EndDialog(d, IDOK);
        });
        const Child* condition = nullptr;
        const Child* icon = nullptr;
        for (const Child& c : children) {
            if (c.id == IDC_CONDITION_TEXT) condition = &c;
            // The low five bits of a static control's style hold its type. They are masked out
            // because flags such as SS_NOTIFY may be set beside it, and comparing the whole style
            // would then miss an icon.
            if (c.cls == u"Static" && (c.style & 0x1F) == SS_ICON) icon = &c;
        }
        ASSERT_TRUE(condition && icon);
        EXPECT_EQ(icon->rect.top, condition->rect.top);
    }
    {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK});
        dlg.SetPromptText(u"Continue?");
        std::vector<Child> children;
        Run(dlg, [&](HWND d) {
            children = Children(d);
            ::EndDialog(d, IDOK);
        });
        const Child* condition = nullptr;
        for (const Child& c : children)
            if (c.id == IDC_CONDITION_TEXT) condition = &c;
        ASSERT_TRUE(condition && WithText(children, u"Continue?"));
        EXPECT_EQ(WithText(children, u"Continue?")->rect.top, condition->rect.top);
    }
}

TEST_F(ConditionActionDlgTest, WarningsThePromptAndTheDialogHeightFollowOneAnother) {
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK, IDCANCEL});
    dlg.SetConditionText(u"XIC(Line_Running)");
    ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, 0));
    dlg.AddGroupItemValue(u"Conveyor", true);
    ASSERT_TRUE(dlg.AddWarnings(u"The rung is being edited online.", nullptr));
    // This warning has a check box with the id kBox that starts unticked, while the next one is
    // plain text. Together with the first warning they cover the three shapes whose positions are
    // checked below.
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_SOME_CHILDREN, true, kBox, false));
    ASSERT_TRUE(dlg.AddWarning(IDS_E_UNEXPECTED, false, 0, false));
    dlg.SetPromptText(u"Do you want to continue?");

    std::vector<Child> children;
    Units u{};
    CRect window;
    HICON exclamation = nullptr, small1 = nullptr, small2 = nullptr;
    // Starts at a value no check box reports, because BST_UNCHECKED is 0 and a zero here would
    // pass even if the box had not been asked.
    int checkState = -1;
    Run(dlg, [&](HWND d) {
        children = Children(d);
        u = UnitsOf(d);
        ::GetWindowRect(d, &window);
        std::vector<HWND> icons;
        for (const Child& c : children)
            if (c.cls == u"Static" && (c.style & 0x1F) == SS_ICON) icons.push_back(c.hwnd);
        ASSERT_EQ(icons.size(), 3u);
        exclamation = reinterpret_cast<HICON>(::SendMessageW(icons[0], STM_GETICON, 0, 0));
        small1 = reinterpret_cast<HICON>(::SendMessageW(icons[1], STM_GETICON, 0, 0));
        small2 = reinterpret_cast<HICON>(::SendMessageW(icons[2], STM_GETICON, 0, 0));
        checkState = static_cast<int>(::SendDlgItemMessageW(d, kBox, BM_GETCHECK, 0, 0));
        ::EndDialog(d, IDOK);
    });
    EXPECT_EQ(exclamation, ::LoadIconW(nullptr, IDI_EXCLAMATION));
    EXPECT_NE(small1, nullptr);
    EXPECT_EQ(small1, small2) << "the warnings after the first share the small triangle";
    EXPECT_EQ(checkState, BST_UNCHECKED);

    const Child* condition = nullptr;
    const Child* label = nullptr;
    std::vector<const Child*> icons;
    for (const Child& c : children) {
        if (c.id == IDC_CONDITION_TEXT) condition = &c;
        if (c.id == IDC_CONDITION_LABEL) label = &c;
        if (c.cls == u"Static" && (c.style & 0x1F) == SS_ICON) icons.push_back(&c);
    }
    ASSERT_TRUE(condition && label && icons.size() == 3u);
    const Child* lastLabel = WithText(children, u"Included");
    const Child* firstText = WithText(children, u"The rung is being edited online.");
    const Child* box = WithText(children, Text(IDS_CHECK_SOME_CHILDREN));
    const Child* third = WithText(children, Text(IDS_E_UNEXPECTED));
    const Child* prompt = WithText(children, u"Do you want to continue?");
    ASSERT_TRUE(lastLabel && firstText && box && third && prompt);

    const int cxIcon = ::GetSystemMetrics(SM_CXICON), cyIcon = ::GetSystemMetrics(SM_CYICON);
    // Two line heights from the top of the last label, which is itself one line high, leave one
    // empty line between the labels and the first warning.
    const int y = lastLabel->rect.top + 2 * u.lineHeight;
    EXPECT_EQ(icons[0]->rect, CRect(label->rect.left, y, label->rect.left + cxIcon, y + cyIcon));
    // One line of text, centred on the large icon.
    EXPECT_EQ(firstText->rect, CRect(condition->rect.left, y + cyIcon / 2 - u.lineHeight / 2, condition->rect.right,
                                     y + cyIcon / 2 - u.lineHeight / 2 + u.lineHeight));

    // The smaller icons begin at the condition's left edge, not at the label's as the large one
    // does, and their text starts past the small icon and two gaps.
    const int smallX = condition->rect.left + ::GetSystemMetrics(SM_CXSMICON) + 2 * u.gap;
    // Each block is placed from the bottom of the one before, so an error in one moves all that
    // follow. With a line of 14 and a large icon of 32, measured from the last label's top: icon
    // at 28, first text 37 to 51, box 65 to 83, third text 97 to 111, prompt at 139.
    const int boxTop = firstText->rect.bottom + u.lineHeight;
    EXPECT_EQ(icons[1]->rect.TopLeft(), CPoint(condition->rect.left, boxTop));
    EXPECT_EQ(icons[1]->rect.Size(), CSize(16, 16));
    EXPECT_EQ(box->cls, u"Button");
    EXPECT_EQ(box->id, static_cast<int>(kBox));
    EXPECT_EQ(box->style & (BS_TYPEMASK | BS_TOP | BS_MULTILINE | WS_TABSTOP),
              BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE | WS_TABSTOP);
    // A check box is four pixels higher than the text it holds, and the next warning is measured
    // from this larger height.
    EXPECT_EQ(box->rect, CRect(smallX, boxTop, condition->rect.right, boxTop + u.lineHeight + 4));
    const int thirdTop = box->rect.bottom + u.lineHeight;
    EXPECT_EQ(icons[2]->rect.top, thirdTop);
    EXPECT_EQ(third->rect, CRect(smallX, thirdTop, condition->rect.right, thirdTop + u.lineHeight));
    EXPECT_EQ(third->cls, u"Static");

    const int promptTop = third->rect.bottom + 2 * u.lineHeight;
    EXPECT_EQ(prompt->rect, CRect(condition->rect.left, promptTop, condition->rect.right, promptTop + u.lineHeight));
    // The content runs from the condition's top to the prompt's bottom. Everything else in the
    // height, the button row included, comes to four button heights and the caption bar.
    EXPECT_EQ(window.Height(),
              prompt->rect.bottom - condition->rect.top + 4 * u.buttonHeight + ::GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(ConditionActionDlgTest, IconsAreDrawnTransparentlyAndTheTickedBoxShowsItsTick) {
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK});
    ASSERT_TRUE(dlg.AddWarnings(u"The controller is in Run mode.", nullptr));
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_INCLUDED, true, kBox, true));
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_NOT_INCLUDED, true, kBox + 1, false));
    qvtest::Image image;
    std::vector<CRect> icons;
    CRect ticked, unticked;
    Run(dlg, [&](HWND d) {
        // The paint messages have to be handled before the picture is taken, or the icons and the
        // tick might not be drawn yet.
        qvtest::PumpUntilIdle();
        image = qvtest::CaptureWindow(d, true);
        for (const Child& c : Children(d)) {
            if (c.cls == u"Static" && (c.style & 0x1F) == SS_ICON) icons.push_back(c.rect);
            if (c.id == static_cast<int>(kBox)) ticked = c.rect;
            if (c.id == static_cast<int>(kBox + 1)) unticked = c.rect;
        }
        ::EndDialog(d, IDOK);
    });
    ASSERT_EQ(icons.size(), 3u);
    ASSERT_GT(image.width, 0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    auto count = [&](const CRect& r, auto&& test) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += test(image.At(x, y)) ? 1 : 0;
        return n;
    };
    // The colour tests use wide limits instead of exact values, so they hold for shaded and
    // smoothed edges too.
    auto yellow = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 160 && GetBValue(c) < 100; };
    auto dark = [](COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; };
    for (const CRect& r : icons) {
        EXPECT_GT(count(r, yellow), 10) << "the triangle is drawn";
        EXPECT_EQ(image.At(r.left, r.top), face) << "its corner shows the dialog through";
        EXPECT_EQ(image.At(r.right - 1, r.top), face);
    }
    // The box sits at the left of its control: only the ticked one has the tick's dark pixels.
    auto boxArea = [](const CRect& r) { return CRect(r.left + 3, r.top, r.left + 11, r.top + 16); };
    // The outline of an empty box may have dark pixels of its own, so the two boxes are compared
    // with each other over the same 8 by 16 pixel area instead of against a fixed number. The
    // margin of five asks for more than a stray pixel.
    EXPECT_GT(count(boxArea(ticked), dark), count(boxArea(unticked), dark) + 5);
}

TEST_F(ConditionActionDlgTest, ALongWarningWrapsAndTakesAsManyLinesAsEstimated) {
    CString words;
    for (int i = 0; i < 40; ++i) words += u"online ";
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK});
    dlg.SetConditionText(u"XIC(Line_Running)");
    ASSERT_TRUE(dlg.AddWarnings(u"First.", static_cast<LPCWSTR>(words), nullptr));
    CRect second;
    Units u{};
    int space = 0, word = 0;
    Run(dlg, [&](HWND d) {
        u = UnitsOf(d);
        space = TextWidthIn(d, u" ");
        word = TextWidthIn(d, u"online");
        for (const Child& c : Children(d))
            if (c.text.Left(6) == CString(u"online")) second = c.rect;
        ::EndDialog(d, IDOK);
    });
    // Repeats the estimate with measured widths: a word that would pass the width starts a new
    // line, and the space after it counts towards the next word but not towards the fit. With a
    // word of 30, a space of 3 and a width of 100, the third word ends at 96 and fits, the fourth
    // would end at 129 and breaks, so 40 words take 14 lines.
    int lines = 1, x = 0;
    for (int i = 0; i < 40; ++i) {
        if (x + word > second.Width()) {
            ++lines;
            x = space + word;
        } else {
            x += space + word;
        }
    }
    // Guards the test itself: if all the words fitted on one line, the height comparison would say
    // nothing about wrapping.
    EXPECT_GT(lines, 1);
    EXPECT_EQ(second.Height(), lines * u.lineHeight);
}

TEST_F(ConditionActionDlgTest, ALongConditionWrapsAndWidensTheDialogByWhatItNeeds) {
    CString condition;
    for (int i = 0; i < 30; ++i) condition += u"XIC(Motor_Run) ";
    struct Shown {
        CRect window, text;
    };
    auto show = [&](LPCWSTR text) {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK});
        dlg.SetConditionText(text);
        Shown s;
        Run(dlg, [&](HWND d) {
            ::GetWindowRect(d, &s.window);
            ::GetWindowRect(::GetDlgItem(d, IDC_CONDITION_TEXT), &s.text);
            ::EndDialog(d, IDOK);
        });
        return s;
    };
    const Shown plain = show(u"XIC(Motor_Run)");
    const Shown wide = show(condition);
    EXPECT_GT(wide.text.Height(), plain.text.Height()) << "wrapped";
    // 448 is 35 percent of a work area 1280 wide, the limit the layout test checks for
    // MaxTextWidth. Half of the same width gives the centre, 640, used at the end.
    EXPECT_LE(wide.text.Width(), 448);
    EXPECT_GT(wide.text.Width(), plain.text.Width());
    // Frame and margins are the same in both showings, so the whole difference in window width
    // must come from the text.
    EXPECT_EQ(wide.window.Width() - plain.window.Width(), wide.text.Width() - plain.text.Width());
    // Centred in the work area (no main window to centre on).
    EXPECT_LE(std::abs((wide.window.left + wide.window.right) / 2 - 640), 1);
}

TEST_F(ConditionActionDlgTest, ButtonsShareTheWidestCaptionsWidthAndAreCentredAtTheBottom) {
    AF_CConditionActionDlg dlg;
    ASSERT_TRUE(dlg.SetButtonStringIDs(IDS_UNKNOWN_OPERAND, IDS_CHECK_ALL_CHILDREN, IDS_CHECK_INCLUDED, 0));
    dlg.SetButtonCmdIDs(IDYES, IDNO, IDCANCEL, 0);
    dlg.SetConditionText(u"XIC(Motor_Run)");
    std::vector<CRect> buttons;
    CRect client;
    Units u{};
    int widest = 0;
    Run(dlg, [&](HWND d) {
        u = UnitsOf(d);
        ::GetClientRect(d, &client);
        widest = TextWidthIn(d, Text(IDS_CHECK_ALL_CHILDREN));
        std::vector<Child> children = Children(d);
        // The ids are the outer loop, so the rectangles are collected in the order the buttons
        // were given, whatever the order of the child windows. The gap checks below rely on it.
        for (int id : {IDYES, IDNO, IDCANCEL})
            for (const Child& c : children)
                if (c.id == id) buttons.push_back(c.rect);
        ::EndDialog(d, IDOK);
    });
    ASSERT_EQ(buttons.size(), 3u);
    // Every button gets the same width: the widest caption plus 16 pixels, but no less than the
    // minimum. A widest caption of 150 gives 166; one of 20, with a minimum of 43, gives 43.
    const int width = std::max(widest + 16, u.minButtonWidth);
    for (const CRect& r : buttons) {
        EXPECT_EQ(r.Width(), width);
        EXPECT_EQ(r.Height(), u.buttonHeight);
        EXPECT_EQ(client.bottom - r.bottom, u.bottomMargin);
    }
    EXPECT_EQ(buttons[1].left - buttons[0].right, u.gap);
    EXPECT_EQ(buttons[2].left - buttons[1].right, u.gap);
    EXPECT_LE(std::abs(buttons[0].left - (client.right - buttons[2].right)), 1) << "centred";
}

// ---- answers -------------------------------------------------------------------------------

TEST_F(ConditionActionDlgTest, TheDefaultButtonHasTheFocusAndEnterAndAClickAnswerItsId) {
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDYES, IDNO, 2500});
    dlg.SetDefaultButton(IDNO);
    DWORD defId = 0;
    int focused = 0;
    EXPECT_EQ(Run(dlg, [&](HWND d) {
        // The answer carries the id in its low word and a flag in its high word that says a
        // default button exists, hence the LOWORD in the check.
        defId = static_cast<DWORD>(::SendMessageW(d, DM_GETDEFID, 0, 0));
        focused = ::GetDlgCtrlID(::GetFocus());
        qvtest::PressKey(VK_RETURN);
    }), IDNO);
    EXPECT_EQ(LOWORD(defId), IDNO);
    EXPECT_EQ(focused, IDNO);
    // The object from the first run is shown again for each of these ids. 2500 is included as an
    // id that is not one of the standard ones but still ends the dialog with itself as the result.
    for (int id : {IDYES, 2500}) EXPECT_EQ(Run(dlg, [&](HWND d) { ClickButton(d, id); }), id);

    // Without a default button the first one is.
    AF_CConditionActionDlg first;
    Buttons(first, {IDRETRY, IDCANCEL});
    EXPECT_EQ(Run(first, [](HWND) { qvtest::PressKey(VK_RETURN); }), IDRETRY);
}

TEST_F(ConditionActionDlgTest, IdsOutsideTheButtonRangeDoNothing) {
    // 2550 falls in the range used for check boxes and 2601 lies just past it. The buttons are
    // made and clicked, yet the dialog stays open until the input runs out.
    for (UINT id : {2550u, 2601u}) {
        AF_CConditionActionDlg dlg;
        Buttons(dlg, {IDOK, id});
        bool unanswered = false;
        Run(dlg, [&](HWND d) { ClickButton(d, static_cast<int>(id)); }, &unanswered);
        EXPECT_TRUE(unanswered) << id;
    }
}

TEST_F(ConditionActionDlgTest, EnabledStatesAreStoredBeforeTheRunAndActOnTheLiveControlsDuring) {
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK, IDCANCEL});
    dlg.EnableButton(IDOK, FALSE);
    dlg.EnableButton(IDHELP, FALSE);  // not a command id: nothing
    ASSERT_TRUE(dlg.AddWarnings(u"First.", nullptr));
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_INCLUDED, true, kBox, true));
    dlg.EnableCheckbox(kBox, FALSE);
    // The starting values are the opposite of what is expected, so the checks fail if the
    // responder did not run.
    BOOL okBefore = TRUE, boxBefore = TRUE, cancelDuring = TRUE;
    int boxChecked = 0;
    Run(dlg, [&](HWND d) {
        okBefore = ::IsWindowEnabled(::GetDlgItem(d, IDOK));
        boxBefore = ::IsWindowEnabled(::GetDlgItem(d, kBox));
        boxChecked = static_cast<int>(::SendDlgItemMessageW(d, kBox, BM_GETCHECK, 0, 0));
        // The dialog is open now, so this must change the live button at once; the call for OK
        // above came before any window existed and had to be remembered.
        dlg.EnableButton(IDCANCEL, FALSE);
        cancelDuring = ::IsWindowEnabled(::GetDlgItem(d, IDCANCEL));
        dlg.EnableCheckbox(kBox, TRUE);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, kBox)));
        ::EndDialog(d, IDOK);
    });
    EXPECT_FALSE(okBefore);
    EXPECT_FALSE(boxBefore);
    EXPECT_EQ(boxChecked, BST_CHECKED);
    EXPECT_FALSE(cancelDuring);
    EXPECT_TRUE(dlg.IsWarningCheckboxChecked(kBox));
}

TEST_F(ConditionActionDlgTest, ATickedCheckBoxIsReadAfterClosingAndToldToItsCallback) {
    struct Seen {
        std::vector<UINT> ids;
    } seen;
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK, IDCANCEL});
    ASSERT_TRUE(dlg.AddWarnings(u"The controller is in Run mode.", nullptr));
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_INCLUDED, true, kBox, false));
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_NOT_INCLUDED, true, kBox + 1, true));
    // The context pointer comes back unchanged with each click, which lets a lambda without
    // captures reach the test's record.
    dlg.SetCheckboxClickCallback(
        [](UINT id, void* context) -> BOOL {
            static_cast<Seen*>(context)->ids.push_back(id);
            return FALSE;
        },
        &seen);
    // Before the first showing the answer is the starting state given to AddWarning.
    EXPECT_FALSE(dlg.IsWarningCheckboxChecked(kBox));
    EXPECT_TRUE(dlg.IsWarningCheckboxChecked(kBox + 1));
    // The clicks turn both starting states round, one box to ticked and the other to unticked. The
    // dialog is then cancelled on purpose: the states must be kept although the user didn't
    // confirm.
    EXPECT_EQ(Run(dlg, [&](HWND d) {
        ClickButton(d, kBox);
        ClickButton(d, kBox + 1);
        qvtest::PressKey(VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_TRUE(dlg.IsWarningCheckboxChecked(kBox));
    EXPECT_FALSE(dlg.IsWarningCheckboxChecked(kBox + 1));
    EXPECT_FALSE(dlg.IsWarningCheckboxChecked(kBox + 2)) << "no such warning";
    EXPECT_EQ(seen.ids, (std::vector<UINT>{kBox, kBox + 1}));
}

TEST_F(ConditionActionDlgTest, WarningsAndLabelsRefuseMissingStringsAndBadCheckBoxIds) {
    struct Case {
        bool hasBox;
        UINT id;
        BOOL added;
    };
    // With a box, 2501 and 2600 are the first and last accepted ids and their outer neighbours are
    // refused. Without a box the id isn't checked, so 0 and 9000 pass.
    const Case cases[] = {{true, 2500, FALSE}, {true, 2501, TRUE}, {true, 2600, TRUE}, {true, 2601, FALSE},
                          {false, 0, TRUE},    {false, 9000, TRUE}};
    for (const Case& c : cases) {
        AF_CConditionActionDlg dlg;
        EXPECT_EQ(dlg.AddWarning(IDS_CHECK_INCLUDED, c.hasBox, c.id, true), c.added) << c.id;
        // A refused warning leaves nothing behind, so asking for it gives FALSE. An accepted one
        // answers with its starting state, TRUE here, even where it has no box.
        EXPECT_EQ(dlg.IsWarningCheckboxChecked(c.id), c.added == TRUE) << c.id;
    }
    AF_CConditionActionDlg dlg;
    EXPECT_FALSE(dlg.AddWarning(kMissingString, false, 0, false));
    // The list is worked through in order and stops at the missing string: the warning before it
    // stays, the one after it is not added. The showing at the end of the test confirms both.
    EXPECT_FALSE(dlg.AddWarnings(IDS_CHECK_INCLUDED, kMissingString, IDS_CHECK_NOT_INCLUDED, 0));
    EXPECT_TRUE(dlg.AddWarnings(u"a", u"b", nullptr));
    EXPECT_FALSE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, kMissingString, IDS_CHECK_INCLUDED, 0));
    EXPECT_FALSE(dlg.SetTitle(kMissingString));
    EXPECT_TRUE(dlg.SetTitle(IDS_E_FAIL));
    EXPECT_FALSE(dlg.SetButtonStringIDs(IDS_CHECK_INCLUDED, kMissingString, 0));

    // An empty group is a caller's error.
    CUIntArray none;
    bool thrown = false;
    try {
        dlg.AddGroupLabelAndItemLabels(none);
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers and must be released with Delete, which knows
        // whether the object was allocated on the heap.
        e->Delete();
    }
    EXPECT_TRUE(thrown);

    // What was added before the missing strings is shown: one warning, one group label.
    Buttons(dlg, {IDOK});
    std::vector<Child> children;
    Run(dlg, [&](HWND d) {
        children = Children(d);
        ::EndDialog(d, IDOK);
    });
    EXPECT_NE(WithText(children, u"Included"), nullptr);
    EXPECT_NE(WithText(children, u"a"), nullptr);
    EXPECT_NE(WithText(children, u"There was an unspecified failure."), nullptr);
    EXPECT_EQ(WithText(children, u"Not included"), nullptr);
}

TEST_F(ConditionActionDlgTest, TheButtonCallbackDecidesAndHelpUsesTheHelpContext) {
    // The record serves in both directions: the callback notes the ids it was asked about and
    // returns the answer the test has set.
    struct Seen {
        std::vector<UINT> ids;
        BOOL answer = FALSE;
    } seen;
    auto callback = [](UINT id, void* context) -> BOOL {
        auto* s = static_cast<Seen*>(context);
        s->ids.push_back(id);
        return s->answer;
    };
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK, IDHELP});
    dlg.SetHelpContext(500);
    // 0x20000 is the base MFC adds for dialog help, so context 500 becomes 131572.
    EXPECT_EQ(dlg.GetHelpId(), 500u + 0x20000u);

    // Without a callback Help asks for help and stays open.
    bool unanswered = false;
    // Requests pile up until cleared, so the list is emptied before each part that counts them.
    qvtest::ClearHelpRequests();
    Run(dlg, [](HWND d) { ClickButton(d, IDHELP); }, &unanswered);
    EXPECT_TRUE(unanswered);
    ASSERT_EQ(qvtest::HelpRequests().size(), 1u);
    EXPECT_EQ(qvtest::HelpRequests()[0].data, static_cast<DWORD_PTR>(500 + 0x20000));
    EXPECT_EQ(qvtest::HelpRequests()[0].command, HELP_CONTEXT);

    dlg.SetButtonPressCallback(callback, &seen);
    Run(dlg, [](HWND d) { ClickButton(d, IDOK); }, &unanswered);
    EXPECT_TRUE(unanswered) << "a FALSE answer keeps it open";
    // Empties the ids and changes the answer in one step. The object itself stays the same, so the
    // pointer given to the dialog remains valid.
    seen = {{}, TRUE};
    EXPECT_EQ(Run(dlg, [](HWND d) { ClickButton(d, IDOK); }, &unanswered), IDOK);
    EXPECT_FALSE(unanswered);
    // Help leaves the dialog open whatever the callback answers. TRUE means the callback has dealt
    // with it and no request follows; FALSE lets the normal help request through.
    for (BOOL answer : {TRUE, FALSE}) {
        qvtest::ClearHelpRequests();
        seen = {{}, answer};
        Run(dlg, [](HWND d) { ClickButton(d, IDHELP); }, &unanswered);
        EXPECT_TRUE(unanswered);
        EXPECT_EQ(seen.ids, std::vector<UINT>{IDHELP});
        EXPECT_EQ(qvtest::HelpRequests().size(), answer ? 0u : 1u);
    }

    // F1: the callback first, then help; nothing once F1 help is off.
    seen = {{}, FALSE};
    qvtest::ClearHelpRequests();
    Run(dlg, [](HWND d) {
        EXPECT_EQ(::SendMessageW(d, WM_COMMANDHELP, 0, 0), TRUE);
        ::EndDialog(d, IDOK);
    });
    EXPECT_EQ(qvtest::HelpRequests().size(), 1u);
    EXPECT_EQ(seen.ids, std::vector<UINT>{IDHELP});
    // With F1 help off the message is still answered with TRUE, as the next run checks, but
    // neither the callback nor the help request happens.
    dlg.DisableF1Help();
    qvtest::ClearHelpRequests();
    seen = {{}, FALSE};
    Run(dlg, [](HWND d) {
        EXPECT_EQ(::SendMessageW(d, WM_COMMANDHELP, 0, 0), TRUE);
        ::EndDialog(d, IDOK);
    });
    EXPECT_TRUE(qvtest::HelpRequests().empty());
    EXPECT_TRUE(seen.ids.empty());
}

// ---- closing -------------------------------------------------------------------------------

TEST_F(ConditionActionDlgTest, EscAndTheCloseBoxEndItOnlyWhereCancelIsAllowed) {
    struct Case {
        std::vector<UINT> ids;
        bool closes;
    };
    // Cancel is allowed when IDCANCEL is among the buttons or when OK is the sole button. OK
    // beside Help is not enough, and neither is a single Yes.
    const std::vector<Case> cases = {
        {{IDOK}, true},         {{IDOK, IDCANCEL}, true}, {{IDYES, IDNO, IDCANCEL}, true},
        {{IDYES, IDNO}, false}, {{IDOK, IDHELP}, false},  {{IDYES}, false},
    };
    for (const Case& c : cases) {
        for (bool viaKey : {true, false}) {
            AF_CConditionActionDlg dlg;
            Buttons(dlg, c.ids);
            bool unanswered = false;
            UINT closeState = 0;
            INT_PTR result = Run(dlg, [&](HWND d) {
                // Read before any key is sent, while the dialog is surely open. The Close entry
                // must be disabled in exactly the cases where Esc and Alt+F4 do nothing.
                closeState = ::GetMenuState(::GetSystemMenu(d, FALSE), SC_CLOSE, MF_BYCOMMAND);
                if (viaKey) {
                    qvtest::PressKey(VK_ESCAPE);
                } else {
                    AltF4();
                }
            }, &unanswered);
            SCOPED_TRACE(testing::Message() << "buttons " << c.ids.size() << " first " << c.ids[0]
                                            << (viaKey ? " Esc" : " Alt+F4"));
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(unanswered, !c.closes);
            EXPECT_EQ((closeState & MF_DISABLED) != 0, !c.closes);
        }
    }
}

TEST_F(ConditionActionDlgTest, ADialogWithoutAnyButtonStillCloses) {
    struct Case {
        const char* what;
        std::function<void(AF_CConditionActionDlg&)> configure;
    };
    const Case cases[] = {
        // No command ids and no default button: the framework's invalid-argument exception.
        {"no command ids", [](AF_CConditionActionDlg&) {}},
        // Captions without command ids: creation stops (throwing) at the first button.
        {"captions without ids",
         [](AF_CConditionActionDlg& d) {
             d.SetButtonStringIDs(IDS_UNKNOWN_OPERAND, IDS_UNKNOWN_OPERAND, 0);
             d.SetDefaultButton(IDYES);
         }},
        // Command ids but no captions: nothing throws, yet no button is made.
        {"ids without captions", [](AF_CConditionActionDlg& d) { d.SetButtonCmdIDs(IDYES, IDNO, 0); }},
    };
    for (const Case& c : cases) {
        for (bool viaKey : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (viaKey ? " Esc" : " Alt+F4"));
            AF_CConditionActionDlg dlg;
            dlg.SetConditionText(u"XIC(Motor_Run)");
            ASSERT_TRUE(dlg.AddWarnings(u"The controller is in Run mode.", nullptr));
            c.configure(dlg);
            bool unanswered = true;
            // Set to a count that can't occur, like the two neighbours that start on the failing
            // side, so a dialog that was never shown can't pass for one without buttons.
            int buttons = -1;
            UINT closeState = MF_DISABLED;
            EXPECT_EQ(Run(dlg, [&](HWND d) {
                buttons = 0;
                for (const Child& ch : Children(d))
                    if (ch.cls == u"Button") ++buttons;
                closeState = ::GetMenuState(::GetSystemMenu(d, FALSE), SC_CLOSE, MF_BYCOMMAND);
                if (viaKey) {
                    qvtest::PressKey(VK_ESCAPE);
                } else {
                    AltF4();
                }
            }, &unanswered), IDCANCEL);
            EXPECT_FALSE(unanswered);
            EXPECT_EQ(buttons, 0);
            EXPECT_EQ(closeState & MF_DISABLED, 0u);
        }
    }
}

TEST_F(ConditionActionDlgTest, TheCancelRuleHoldsWhenMakingTheControlsThrowsHalfWay) {
    // In each case making the controls stops part of the way. The question is whether the rule for
    // cancelling still follows the given command ids.
    struct Case {
        const char* what;
        std::vector<UINT> ids;
        bool moreValues;  // else: one caption more than command ids
        bool closes;
    };
    const Case cases[] = {
        {"a caption without an id, no Cancel", {IDYES, IDNO}, false, false},
        {"a caption without an id, with Cancel", {IDYES, IDCANCEL}, false, true},
        {"a value without an item label, no Cancel", {IDYES, IDNO}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AF_CConditionActionDlg dlg;
        CUIntArray captions, commands;
        for (UINT id : c.ids) {
            captions.Add(IDS_UNKNOWN_OPERAND);
            commands.Add(id);
        }
        // The third caption has no command id at its position, so creation stops there, after two
        // buttons.
        if (!c.moreValues) captions.Add(IDS_UNKNOWN_OPERAND);
        dlg.SetButtonStringIDs(captions);
        dlg.SetButtonCmdIDs(commands);
        ASSERT_TRUE(dlg.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, 0));
        dlg.AddGroupItemValue(u"Conveyor", true);
        // The group has one item label, so this second value has no row to stand on.
        if (c.moreValues) dlg.AddGroupItemValue(u"Filler", true);
        // The report of the exception is looked for in this output later, so older lines have to
        // go first.
        qvtest::ClearDebugOutput();
        bool unanswered = false;
        int buttons = 0;
        UINT closeState = 0;
        bool firstValueShown = false;
        Run(dlg, [&](HWND d) {
            std::vector<Child> children = Children(d);
            for (const Child& ch : children)
                if (ch.cls == u"Button") ++buttons;
            firstValueShown = WithText(children, u"Conveyor") != nullptr;
            closeState = ::GetMenuState(::GetSystemMenu(d, FALSE), SC_CLOSE, MF_BYCOMMAND);
            qvtest::PressKey(VK_ESCAPE);
        }, &unanswered);
        // Also holds for the case with the extra value, so the buttons must already exist when the
        // values are placed.
        EXPECT_EQ(buttons, 2) << "the buttons made before it stay";
        if (c.moreValues) {
            EXPECT_TRUE(firstValueShown) << "the values made before it stay";
        }
        EXPECT_EQ(unanswered, !c.closes);
        EXPECT_EQ((closeState & MF_DISABLED) != 0, !c.closes);
        // The exception doesn't come out of DoModal, where the test could catch it, so the debug
        // output is searched for its report.
        bool reported = false;
        for (const std::u16string& line : qvtest::DebugOutput())
            if (line.find(u"Unhandled exception") != std::u16string::npos) reported = true;
        EXPECT_TRUE(reported) << "the exception reached the window procedure's boundary";
    }
}

// ---- showing again -------------------------------------------------------------------------

TEST_F(ConditionActionDlgTest, ASecondShowingBuildsItsLayoutAndControlsAfresh) {
    auto configure = [](AF_CConditionActionDlg& d) {
        Buttons(d, {IDOK, IDCANCEL});
        d.SetConditionText(u"XIC(Motor_Run)");
        ASSERT_TRUE(d.AddGroupLabelAndItemLabels(IDS_E_FAIL, IDS_CHECK_INCLUDED, 0));
        d.AddGroupItemValue(u"Conveyor", true);
        ASSERT_TRUE(d.AddWarnings(u"The controller is in Run mode.", nullptr));
        d.SetPromptText(u"Continue?");
    };
    struct Seen {
        std::vector<std::pair<std::u16string, CRect>> children;
        CRect window;
        BOOL okEnabled = TRUE;
        int checked = -1;
    };
    auto show = [&](AF_CConditionActionDlg& d, std::function<void(HWND)> act) {
        Seen s;
        Run(d, [&](HWND w) {
            // Text and rectangle are kept rather than handles, since a second showing makes new
            // windows and handles would differ even if all looked the same.
            for (const Child& c : Children(w)) s.children.push_back({std::u16string(c.text), c.rect});
            ::GetWindowRect(w, &s.window);
            s.okEnabled = ::IsWindowEnabled(::GetDlgItem(w, IDOK));
            s.checked = static_cast<int>(::SendDlgItemMessageW(w, kBox, BM_GETCHECK, 0, 0));
            act(w);
        });
        return s;
    };

    AF_CConditionActionDlg dlg;
    configure(dlg);
    ASSERT_TRUE(dlg.AddWarning(IDS_CHECK_INCLUDED, true, kBox, false));
    // The user ticks the box and confirms, so the first showing leaves behind a state that differs
    // from the configured one.
    const Seen first = show(dlg, [](HWND w) {
        ClickButton(w, kBox);
        qvtest::PressKey(VK_RETURN);
    });
    EXPECT_TRUE(first.okEnabled);
    EXPECT_EQ(first.checked, BST_UNCHECKED);
    EXPECT_TRUE(dlg.IsWarningCheckboxChecked(kBox));

    // Between the showings: one warning more, and OK disabled (no live controls now, so the
    // setting is kept for the next showing).
    ASSERT_TRUE(dlg.AddWarnings(u"Outputs will change state.", nullptr));
    dlg.EnableButton(IDOK, FALSE);
    const Seen second = show(dlg, [](HWND w) { ::EndDialog(w, IDCANCEL); });

    // It must look as a new object so configured looks at its first showing.
    AF_CConditionActionDlg fresh;
    configure(fresh);
    // The box starts ticked here because the user left it ticked in the other object; all else is
    // configured alike and in the same order.
    ASSERT_TRUE(fresh.AddWarning(IDS_CHECK_INCLUDED, true, kBox, true));
    ASSERT_TRUE(fresh.AddWarnings(u"Outputs will change state.", nullptr));
    fresh.EnableButton(IDOK, FALSE);
    const Seen expected = show(fresh, [](HWND w) { ::EndDialog(w, IDCANCEL); });

    ASSERT_EQ(second.children.size(), expected.children.size()) << "no controls on top of the first showing's";
    // Children are compared position by position, so the order in which the controls are made must
    // match as well as their text and place.
    for (std::size_t i = 0; i < expected.children.size(); ++i) {
        EXPECT_EQ(second.children[i].first, expected.children[i].first) << i;
        EXPECT_EQ(second.children[i].second, expected.children[i].second) << i;
    }
    EXPECT_EQ(second.window, expected.window);
    EXPECT_FALSE(second.okEnabled);
    EXPECT_EQ(second.checked, BST_CHECKED) << "the box shows what the user left";
}

TEST_F(ConditionActionDlgTest, DoModalIsOwnedByTheSafeOwnerOfTheMainWindow) {
    CWnd frame, pane;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_POPUP | WS_VISIBLE, 100, 100, 600, 500, nullptr,
                               nullptr));
    ASSERT_TRUE(pane.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 1));
    // The main window is set to a child window on purpose. A dialog's owner has to be a top-level
    // window, so the frame around the pane is expected as the owner.
    app->m_pMainWnd = &pane;
    AF_CConditionActionDlg dlg;
    Buttons(dlg, {IDOK});
    HWND owner = nullptr;
    BOOL frameEnabled = TRUE;
    CRect window;
    Run(dlg, [&](HWND d) {
        owner = ::GetWindow(d, GW_OWNER);
        // Read during the run, because a modal dialog disables its owner and enables it again on
        // closing; the two checks below cover both halves.
        frameEnabled = frame.IsWindowEnabled();
        ::GetWindowRect(d, &window);
        ::EndDialog(d, IDOK);
    });
    // Taken back before the windows are destroyed, so the application object doesn't keep a
    // pointer to a local variable of this test.
    app->m_pMainWnd = nullptr;
    EXPECT_EQ(owner, frame.m_hWnd);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(frame.IsWindowEnabled());
    // The frame covers 100 to 700 across and 100 to 600 down, which puts its centre at 400, 350.
    // One pixel is allowed for halving an odd size.
    EXPECT_LE(std::abs(window.CenterPoint().x - 400), 1) << "centred over its owner";
    EXPECT_LE(std::abs(window.CenterPoint().y - 350), 1);
    pane.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace

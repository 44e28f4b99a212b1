// The options dialog run modally with the test as the user: the category tree in list order,
// the first page shown under its caption when the tree takes the focus, "*" marks, apply
// stopping at the refusing page, growth to the largest page, help, removing categories
// (also the one shown) and the dialog without categories.
#include "frames/dialogs/options_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/library.h"
#include "frames/dialogs/contained_dialog.h"
#include "page_resources.h"
#include "qvtest/dialogs.h"
#include "qvtest/help.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/platform_test.h"

namespace {

// A category owns its page, so the tests hand over each new Page and later delete categories, not
// pages.
static_assert(!std::is_copy_constructible_v<AF_COptionCategory>, "a copy would delete the page twice");
static_assert(!std::is_copy_assignable_v<AF_COptionToplevelCategory>);

// The numbers must match the ids written out in kScript. Unassigned entries count on from the one
// before, so kText is 9004 and kLowWidePage 603; inserting a name in the middle shifts those after
// it.
enum : UINT {
    kDisplay = 9001,
    kEditors,
    kLadder,
    kText,
    kComms,
    kStarred,
    kDisplayDesc = 9101,
    kSmallPage = 600,
    kWidePage,
    kTallPage,
    kLowWidePage,
};

// The page sizes are chosen for the growth test: 601 is the widest (300 by 150), 602 the highest
// (250 by 200), 603 is wide but low (260 by 50), and 600 fits in the unchanged frame. Changing one
// means changing the expected sizes there.
const char kScript[] = R"(
STRINGTABLE
BEGIN
    9001 "Display"
    9002 "Editors"
    9003 "Ladder"
    9004 "Structured Text"
    9005 "Communications"
    9006 "Starred*"
    9101 "How the project is shown"
END

600 DIALOG 0, 0, 100, 60
STYLE WS_POPUP | WS_CAPTION
FONT 8, "MS Sans Serif"
BEGIN
    EDITTEXT 11, 4, 4, 60, 12
END

601 DIALOG 0, 0, 300, 150
STYLE WS_POPUP
FONT 8, "MS Sans Serif"
BEGIN
END

602 DIALOGEX 0, 0, 250, 200
STYLE WS_POPUP
FONT 8, "MS Sans Serif"
BEGIN
END

603 DIALOG 0, 0, 260, 50
STYLE WS_POPUP
FONT 8, "MS Sans Serif"
BEGIN
END
)";

// A page that counts the calls it receives and refuses to apply while accept is false. Because it
// supports reset, the dialog enables its Reset button when this page is shown.
class Page : public AF_COptionCategoryDialog {
public:
    explicit Page(UINT id) : AF_COptionCategoryDialog(id, nullptr) {}
    BOOL ApplyEdits() override {
        // Counted before the refusal, so a rejected attempt shows up in the number too.
        ++applied;
        if (!accept) return FALSE;
        // Clearing the mark keeps an accepted page from being applied again by the next OK.
        SetModified(FALSE);
        return TRUE;
    }
    BOOL DoesThisDialogSupportReset() override { return TRUE; }
    void ResetToDefaults() override {
        ++resets;
        AF_COptionCategoryDialog::ResetToDefaults();
    }
    using AF_COptionCategoryDialog::RegisterForAppFrameworkNotification;
    int applied = 0;
    int resets = 0;
    bool accept = true;
};

// Lets a test choose the task help id and call the selection and removal methods directly, without
// going through the tree or a button.
class Dialog : public AF_COptionsDialog {
public:
    UINT helpId = 0;
    UINT GetTaskHelpID() override { return helpId; }
    using AF_COptionsDialog::GetSelectedCategory;
    using AF_COptionsDialog::RemoveAllCategories;
    using AF_COptionsDialog::SelectPageByNameID;
};

// A test first builds the category list with Top and Sub, then calls Run, which gives the list to
// a dialog and runs the test's lambda inside the modal loop. The list belongs to the fixture and
// is shared with the dialog by pointer, so removals made through the dialog are visible in it.
// Whatever is still listed at the end is deleted by TearDown.
class OptionsDialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        // The window class has to be registered before a window of that class can be created, so
        // this comes ahead of any dialog.
        AF_CGradiantBar::RegisterClassW();
        app = std::make_unique<CWinApp>(u"OptionsTest");
        resources = std::make_unique<page_test::HostResources>(kScript);
        qvtest::TakeUnansweredModalLoops();
    }
    void TearDown() override {
        // GetNext returns the current pointer and moves pos on before the delete happens. The
        // nodes stay until RemoveAll, so the walk remains valid. This comes first because the
        // pages should go while the resources and the application still exist.
        for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
        list.RemoveAll();
        resources.reset();
        app.reset();
        PlatformTest::TearDown();
    }
    Page* NewPage(UINT id) { return new Page(id); }
    // The new category goes to the end of the list, so the order of the calls is the order in the
    // tree. The returned pointer is for attaching subcategories or removing the category later.
    AF_COptionToplevelCategory* Top(UINT name, Page* page, UINT desc = 0) {
        auto* top = new AF_COptionToplevelCategory(name, desc, 0, page);
        list.AddTail(top);
        return top;
    }
    static AF_COptionSubCategory* Sub(AF_COptionToplevelCategory* top, UINT name, Page* page) {
        auto* sub = new AF_COptionSubCategory(name, 0, 0, page);
        // Added to its parent, not to the fixture's list, so list.GetCount() counts top-level
        // categories only.
        top->AddTail(sub);
        return sub;
    }
    // Runs the dialog with `user` acting inside; its result.
    INT_PTR Run(Dialog& dialog, std::function<void(HWND)> user) {
        // The dialog gets the address of the fixture's list, which therefore has to outlive the
        // dialog.
        dialog.AddCategories(&list);
        qvtest::RespondToModalDialogs([&](HWND hwnd) {
            // Handles what was queued while the dialog opened, so the lambda meets it with the
            // focus and first selection settled.
            qvtest::PumpUntilIdle();
            // Next, ItemText and TreeTexts use this handle, so they work only from inside the
            // lambda of the current run.
            tree = ::GetDlgItem(hwnd, IDC_OPTIONS_TREE);
            user(hwnd);
        });
        const INT_PTR result = dialog.DoModal();
        // Every run must be ended by its lambda, through EndDialog or an accepted OK; running out
        // of input counts as a failure here.
        EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
        return result;
    }
    // The code picks the relation. TVGN_ROOT and TVGN_CARET need no starting item, hence the null
    // default.
    HTREEITEM Next(UINT code, HTREEITEM item = nullptr) const {
        return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    CString ItemText(HTREEITEM item) const {
        // The tree copies the text into this buffer, cut to 63 characters and a terminator. It
        // starts zeroed, so a failed request yields an empty string.
        WCHAR buffer[64] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer;
        tv.cchTextMax = 64;
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        return CString(buffer);
    }
    // The texts of the tree, depth first, children indented by two blanks.
    std::vector<CString> TreeTexts(HTREEITEM from = nullptr, const CString& indent = CString()) const {
        std::vector<CString> out;
        for (HTREEITEM h = from ? from : Next(TVGN_ROOT); h; h = Next(TVGN_NEXT, h)) {
            out.push_back(indent + ItemText(h));
            // The recursion is entered only with a real child. A null would mean "start at the
            // root" and the walk would never end.
            if (HTREEITEM child = Next(TVGN_CHILD, h)) {
                std::vector<CString> inner = TreeTexts(child, indent + CString(u"  "));
                out.insert(out.end(), inner.begin(), inner.end());
            }
        }
        return out;
    }
    static CRect FrameRect(HWND dialog) {
        CRect r;
        ::GetWindowRect(::GetDlgItem(dialog, IDC_OPTIONS_PAGE_FRAME), &r);
        return r;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    // Sends the button's command straight to the dialog. Its effects are complete on return, and a
    // disabled button does not block it, unlike a mouse click.
    static void Press(HWND dialog, int id) {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<page_test::HostResources> resources;
    AF_COptionCategoryList list;
    HWND tree = nullptr;
};

TEST_F(OptionsDialogTest, TheTreeFollowsTheListAndTheFirstPageShowsUnderItsCaption) {
    Page* display = NewPage(kSmallPage);
    AF_COptionToplevelCategory* top = Top(kDisplay, display, kDisplayDesc);
    Sub(top, kLadder, NewPage(kSmallPage));
    // No page at all, for the selection of an empty category further down.
    Sub(top, kText, nullptr);
    AF_COptionToplevelCategory* comms = Top(kComms, NewPage(kSmallPage));
    Sub(comms, kEditors, NewPage(kSmallPage));
    Dialog dialog;
    const INT_PTR result = Run(dialog, [&](HWND hwnd) {
        EXPECT_EQ(TreeTexts(), (std::vector<CString>{u"Display", u"  Ladder", u"  Structured Text", u"Communications",
                                                      u"  Editors"}));
        EXPECT_EQ(::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(Next(TVGN_ROOT)), TVIS_EXPANDED),
                  TVIS_EXPANDED);
        // The tree took the focus and selected its first item: that page is shown over the frame.
        EXPECT_EQ(::GetFocus(), tree);
        EXPECT_EQ(Next(TVGN_CARET), Next(TVGN_ROOT));
        ASSERT_TRUE(display->IsCreated());
        EXPECT_TRUE(::IsWindowVisible(display->GetSafeHwnd()));
        CRect page;
        display->GetWindowRect(&page);
        EXPECT_EQ(page, FrameRect(hwnd));
        // FromHandlePermanent finds only objects attached to a window and makes no temporary
        // wrapper, so the cast sees the control's real class or gives null.
        auto* bar = dynamic_cast<AF_CGradiantBar*>(CWnd::FromHandlePermanent(::GetDlgItem(hwnd, IDC_OPTIONS_TITLE)));
        ASSERT_NE(bar, nullptr);
        // The caption comes from the description id 9101, not from the name "Display".
        EXPECT_EQ(bar->GetCaption(), CString(u"How the project is shown"));
        EXPECT_TRUE(Enabled(hwnd, IDC_OPTIONS_RESET));
        EXPECT_FALSE(Enabled(hwnd, IDC_OPTIONS_APPLY));
        // A category without a page: empty caption, no reset, the old page hidden.
        HTREEITEM text = Next(TVGN_NEXT, Next(TVGN_CHILD, Next(TVGN_ROOT)));
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(text));
        EXPECT_FALSE(::IsWindowVisible(display->GetSafeHwnd()));
        EXPECT_EQ(bar->GetCaption(), CString());
        EXPECT_FALSE(Enabled(hwnd, IDC_OPTIONS_RESET));
        // The search also reaches subcategories: Editors sits below Communications here. An id
        // that no category has gives FALSE and ends the sequence.
        EXPECT_TRUE(dialog.SelectPageByNameID(kEditors));
        EXPECT_EQ(dialog.GetSelectedCategory()->GetNameIDS(), static_cast<UINT>(kEditors));
        EXPECT_FALSE(dialog.SelectPageByNameID(4242));
        ::EndDialog(hwnd, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OptionsDialogTest, ModifiedPagesCarryOneStarAndApplyIsOfferedWhileAnyIs) {
    Page* first = NewPage(kSmallPage);
    Page* starred = NewPage(kSmallPage);
    AF_COptionToplevelCategory* top = Top(kDisplay, first);
    for (int i = 0; i < 30; ++i) Sub(top, kLadder, nullptr);  // enough rows to scroll the first out of view
    Top(kStarred, starred);
    Dialog dialog;
    Run(dialog, [&](HWND hwnd) {
        HTREEITEM firstItem = Next(TVGN_ROOT);
        HTREEITEM starredItem = Next(TVGN_NEXT, firstItem);
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(starredItem));
        // The test rests on this: if the first row were still at the top, marking it would not
        // exercise an item out of view.
        ASSERT_NE(Next(TVGN_FIRSTVISIBLE), firstItem);
        first->SetModified(TRUE);  // created when it was first shown, now scrolled away
        // Repeated on purpose: a second report must not turn "Display*" into "Display**".
        first->SetModified(TRUE);
        EXPECT_EQ(ItemText(firstItem), CString(u"Display*"));
        EXPECT_TRUE(Enabled(hwnd, IDC_OPTIONS_APPLY));
        first->SetModified(FALSE);
        EXPECT_EQ(ItemText(firstItem), CString(u"Display"));
        EXPECT_FALSE(Enabled(hwnd, IDC_OPTIONS_APPLY));
        // A name that itself ends with "*" loses it when its page reports not modified.
        starred->SetModified(FALSE);
        EXPECT_EQ(ItemText(starredItem), CString(u"Starred"));
        // Reset marks the page modified after resetting it.
        Press(hwnd, IDC_OPTIONS_RESET);
        EXPECT_EQ(starred->resets, 1);
        EXPECT_TRUE(starred->IsModified());
        EXPECT_EQ(ItemText(starredItem), CString(u"Starred*"));
        ::EndDialog(hwnd, IDCANCEL);
    });
    EXPECT_EQ(starred->applied, 0);  // Cancel applies nothing
}

TEST_F(OptionsDialogTest, OkAppliesInOrderAndStopsAtTheRefusingPage) {
    Page* a = NewPage(kSmallPage);
    Page* b = NewPage(kSmallPage);
    Page* c = NewPage(kSmallPage);
    Page* never = NewPage(kSmallPage);
    AF_COptionToplevelCategory* top = Top(kDisplay, a);
    Sub(top, kLadder, b);
    Top(kComms, c);
    Top(kEditors, never);
    b->accept = false;
    Dialog dialog;
    const INT_PTR result = Run(dialog, [&](HWND hwnd) {
        // Showing a page creates it. The first page came up on opening; selecting the other two
        // creates them before they are marked modified, while the fourth is left unvisited.
        for (HTREEITEM h : {Next(TVGN_CHILD, Next(TVGN_ROOT)), Next(TVGN_NEXT, Next(TVGN_ROOT))})
            ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(h));
        a->SetModified(TRUE);
        b->SetModified(TRUE);
        c->SetModified(TRUE);
        // The pages are asked in tree order: a accepts, b refuses, and c is not reached, which
        // gives the counts 1, 1 and 0.
        Press(hwnd, IDOK);
        EXPECT_TRUE(::IsWindow(hwnd));
        EXPECT_EQ(a->applied, 1);
        EXPECT_EQ(b->applied, 1);
        EXPECT_EQ(c->applied, 0);
        EXPECT_EQ(Next(TVGN_CARET), Next(TVGN_CHILD, Next(TVGN_ROOT)));  // the refusing page is selected
        EXPECT_TRUE(::IsWindowVisible(b->GetSafeHwnd()));
        b->accept = true;
        // The second OK skips a, which is no longer modified, then applies b and c and ends the
        // dialog. The final counts are 1, 2 and 1.
        Press(hwnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(a->applied, 1);  // applied once: no longer modified
    EXPECT_EQ(b->applied, 2);
    EXPECT_EQ(c->applied, 1);
    EXPECT_EQ(never->applied, 0);
    EXPECT_FALSE(never->IsCreated());
}

TEST_F(OptionsDialogTest, TheDialogGrowsOnceToItsLargestPage) {
    struct Case {
        const char* name;
        std::vector<UINT> pages;
        bool wider;
        bool higher;
    };
    const Case cases[] = {{"two large pages", {kWidePage, kTallPage}, true, true},
                          {"pages smaller than the frame", {kSmallPage, kSmallPage}, false, false},
                          {"wider but lower", {kLowWidePage}, true, false}};
    CRect plainFrame;
    CRect plainDialog;
    CRect plainTree;
    // Distances from the dialog's bottom right corner, not positions, so they stay comparable when
    // the window changes size.
    std::map<int, CPoint> plainButtons;
    {
        // The baseline run: its page is smaller than the frame, so these are the sizes of a dialog
        // that has not grown.
        Top(kDisplay, NewPage(kSmallPage));
        Dialog dialog;
        Run(dialog, [&](HWND hwnd) {
            plainFrame = FrameRect(hwnd);
            ::GetWindowRect(hwnd, &plainDialog);
            ::GetWindowRect(tree, &plainTree);
            for (int id : {IDOK, IDCANCEL, IDC_OPTIONS_APPLY, IDC_OPTIONS_HELP}) {
                CRect button;
                ::GetWindowRect(::GetDlgItem(hwnd, id), &button);
                plainButtons[id] = CPoint(plainDialog.right - button.right, plainDialog.bottom - button.bottom);
            }
            ::EndDialog(hwnd, IDCANCEL);
        });
        // Emptied by hand because the cases share one list; a page left behind would take part in
        // the next case's sizes.
        for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
        list.RemoveAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (UINT page : c.pages) Top(kDisplay, NewPage(page));
        Dialog dialog;
        Run(dialog, [&](HWND hwnd) {
            CRect frame = FrameRect(hwnd);
            CRect window;
            ::GetWindowRect(hwnd, &window);
            // Width and height are maximised separately. Pages of 300 by 150 and 250 by 200 need
            // 300 by 200, a size neither has alone. A zero marks a direction that is not expected
            // to grow.
            CRect needed(0, 0, c.wider ? 300 : 0, c.higher ? 200 : 0);
            // Comparing the name pointers works because c refers to an element of the same array.
            // It singles out the third case, whose page is 260 wide.
            if (c.name == cases[2].name) needed.right = 260;
            ::MapDialogRect(hwnd, &needed);
            EXPECT_EQ(frame.Width(), c.wider ? needed.Width() : plainFrame.Width());
            EXPECT_EQ(frame.Height(), c.higher ? needed.Height() : plainFrame.Height());
            // The window must grow by exactly as much as the frame; where nothing grows, both
            // differences are zero.
            EXPECT_EQ(window.Width() - plainDialog.Width(), frame.Width() - plainFrame.Width());
            EXPECT_EQ(window.Height() - plainDialog.Height(), frame.Height() - plainFrame.Height());
            // The buttons keep their distance to the bottom right corner, the tree grows downwards.
            for (int id : {IDOK, IDCANCEL, IDC_OPTIONS_APPLY, IDC_OPTIONS_HELP}) {
                SCOPED_TRACE(id);
                CRect button;
                ::GetWindowRect(::GetDlgItem(hwnd, id), &button);
                EXPECT_EQ(window.right - button.right, plainButtons[id].x);
                EXPECT_EQ(window.bottom - button.bottom, plainButtons[id].y);
            }
            CRect treeRect;
            ::GetWindowRect(tree, &treeRect);
            EXPECT_EQ(treeRect.Height() - plainTree.Height(), frame.Height() - plainFrame.Height());
            ::EndDialog(hwnd, IDCANCEL);
        });
        for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
        list.RemoveAll();
    }
}

TEST_F(OptionsDialogTest, HelpAsksForTheTaskIdOrHandsHelpToThePage) {
    Top(kDisplay, NewPage(kSmallPage));
    Dialog dialog;
    dialog.helpId = 5;
    Run(dialog, [&](HWND hwnd) {
        qvtest::ClearHelpRequests();
        Press(hwnd, IDC_OPTIONS_HELP);
        ASSERT_EQ(qvtest::HelpRequests().size(), 1u);
        // The task id is offset into its own range: 5 + 0x20000 = 0x20005.
        EXPECT_EQ(qvtest::HelpRequests()[0].data, 5u + 0x20000u);
        EXPECT_EQ(qvtest::HelpRequests()[0].command, static_cast<UINT>(HELP_CONTEXT));
        qvtest::ClearHelpRequests();
        EXPECT_EQ(::SendMessageW(hwnd, WM_COMMANDHELP, 0, 0), TRUE);
        EXPECT_EQ(qvtest::HelpRequests().size(), 1u);
        ::EndDialog(hwnd, IDCANCEL);
    });
}

TEST_F(OptionsDialogTest, RemovingCategoriesLeavesTheOthersAndForgetsTheShownOne) {
    Top(kDisplay, NewPage(kSmallPage));
    AF_COptionToplevelCategory* middle = Top(kEditors, NewPage(kSmallPage));
    Sub(middle, kLadder, NewPage(kSmallPage));
    Top(kComms, NewPage(kSmallPage));
    Dialog dialog;
    Run(dialog, [&](HWND hwnd) {
        // Takes the subcategory along: Ladder has to vanish from the tree too, and the list drops
        // from three to two.
        dialog.RemoveATopLevelCategory(middle);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(TreeTexts(), (std::vector<CString>{u"Display", u"Communications"}));
        // The shown category goes: nothing refers to it or its page afterwards.
        AF_COptionToplevelCategory* shown = list.GetHead();
        // Makes sure the next call really removes the category on display; otherwise the checks
        // after it would prove nothing.
        ASSERT_EQ(dialog.GetSelectedCategory(), shown);
        dialog.RemoveATopLevelCategory(shown);
        EXPECT_EQ(TreeTexts(), (std::vector<CString>{u"Communications"}));
        EXPECT_NE(dialog.GetCurrentItem(), nullptr);
        // The selection moves on to the category that is left.
        EXPECT_EQ(dialog.GetSelectedCategory(), list.GetHead());
        // A local object that the dialog does not own; deleting it would be an error, so the call
        // must not touch it.
        AF_COptionToplevelCategory stranger(kText, 0, 0, nullptr);
        dialog.RemoveATopLevelCategory(&stranger);  // not in the list: left alone
        EXPECT_EQ(list.GetCount(), 1);
        dialog.RemoveAllCategories();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(dialog.GetCurrentItem(), nullptr);
        EXPECT_EQ(::SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
        Press(hwnd, IDC_OPTIONS_APPLY);  // nothing left to apply or show
        ::EndDialog(hwnd, IDCANCEL);
    });
}

TEST_F(OptionsDialogTest, WithoutCategoriesTheDialogEndsAtOnce) {
    Dialog dialog;
    // Run is not used, since it would add the list and expect a user to end the dialog. This
    // responder fails the test if a loop starts; the result 0 differs from both IDOK and IDCANCEL.
    qvtest::RespondToModalDialogs([](HWND) { ADD_FAILURE() << "no loop expected"; });
    EXPECT_EQ(dialog.DoModal(), 0);
}

}  // namespace

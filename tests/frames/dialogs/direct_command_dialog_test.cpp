// The direct-command dialog as a host uses it: created modeless in a host window, with folder
// images or a category's own, tips cut to the tree's buffer, the danger warning with Execute,
// commands found by name, the group shutdown, the resize of its extra controls, and closing
// through its close target or, without one, itself.
#include "frames/dialogs/direct_command_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/library.h"
#include "frames/dialogs/contained_dialog.h"
#include "page_resources.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/cstring_print.h"
#include "support/platform_test.h"

namespace {

// The same numbers are written out again in the resource text of Script(), so an id changed here
// must be changed there too. The first six are string ids of category names, the next two of
// descriptions.
enum : UINT {
    kStart = 9201,
    kStop,
    kReset,
    kOwnBitmap,
    kIndexOne,
    kIndexFive,
    kLongDesc = 9301,
    kShortDesc,
    kPage = 620,
};

// The 2000-character description is far longer than the 80-character tip buffer used below, so it
// has to be cut. Page 620 is a bare child dialog without controls.
std::string Script() {
    return "STRINGTABLE\nBEGIN\n"
           "    9201 \"Start Motion\"\n    9202 \"Stop Motion\"\n    9203 \"Reset Faults\"\n"
           "    9204 \"Own Bitmap\"\n    9205 \"Index One\"\n    9206 \"Index Five\"\n"
           "    9301 \"" +
           std::string(2000, 'd') +
           "\"\n    9302 \"Stops every axis\"\n"
           "END\n"
           "620 DIALOG 0, 0, 100, 60\nSTYLE WS_CHILD\nFONT 8, \"MS Sans Serif\"\nBEGIN\nEND\n";
}

// These are globals because a dialog deletes itself with its window: a test cannot ask the object
// anything afterwards, but it can still read the counters.
int g_alive = 0;
int g_shutdowns = 0;

class Dialog : public AF_CDirectCommandDialog {
public:
    explicit Dialog(CWnd* parent) : AF_CDirectCommandDialog(parent) { ++g_alive; }
    ~Dialog() override { --g_alive; }
    // Replaces the base handler without calling it, so pressing the shutdown button only counts.
    void OnGroupShutDown() override { ++g_shutdowns; }
    using AF_CDirectCommandDialog::EnableExecuteButton;
    using AF_CDirectCommandDialog::GetTreeItemFromName;
    using AF_CDirectCommandDialog::PerformDialogResize;
    using AF_CDirectCommandDialog::SetErrorTextField;
};

class DirectCommandDialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        AF_CGradiantBar::RegisterClassW();
        app = std::make_unique<CWinApp>(u"DirectCommandTest");
        resources = std::make_unique<page_test::HostResources>(Script());
        // The counters outlive each test, so they start again from zero here.
        g_alive = 0;
        g_shutdowns = 0;
        // The host is created through the platform call, with no window object of its own. The
        // tests wrap the handle with CWnd::FromHandle where one is needed.
        host = ::CreateWindowExW(0, u"STATIC", u"Host", WS_POPUP | WS_VISIBLE, 20, 20, 700, 520, nullptr, nullptr,
                                 nullptr, nullptr);
        // The tree under test has Start Motion with Stop Motion below it, then Reset Faults, Own
        // Bitmap and Index One as further roots. The third argument is the bitmap: 0 for the
        // folders, otherwise a bitmap resource or an image index.
        AF_COptionToplevelCategory* motion = Top(kStart, kLongDesc, 0, new AF_COptionCategoryDialog(kPage, nullptr));
        motion->AddTail(new AF_COptionSubCategory(kStop, kShortDesc, 0, nullptr));
        Top(kReset, 0, 0, nullptr);
        Top(kOwnBitmap, 0, IDB_TREE_EXPAND_BOXES, nullptr);
        Top(kIndexOne, 0, 1, nullptr);
        Top(kIndexFive, 0, 5, nullptr);
    }
    void TearDown() override {
        // A test may already have closed the host, hence the check. Destroying it also destroys a
        // dialog still open inside it, and this comes before the categories the dialog was given
        // are deleted.
        if (::IsWindow(host)) ::DestroyWindow(host);
        // GetNext moves the position on before its result is deleted. The list holds plain
        // pointers, so RemoveAll then drops entries that no longer point to anything.
        for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
        list.RemoveAll();
        resources.reset();
        app.reset();
        PlatformTest::TearDown();
    }
    // The list takes the new category at its end, which fixes the order of the roots, and TearDown
    // deletes it from there.
    AF_COptionToplevelCategory* Top(UINT name, UINT desc, UINT bitmap, AF_COptionCategoryDialog* page) {
        auto* top = new AF_COptionToplevelCategory(name, desc, bitmap, page);
        list.AddTail(top);
        return top;
    }
    Dialog* Open() {
        // No test deletes this pointer: the object goes with its window, so it must not be used
        // after DestroyWindow or a close.
        auto* dialog = new Dialog(CWnd::FromHandle(host));
        // The categories are handed over before Create, so they are known when the dialog builds
        // its tree.
        dialog->AddCategories(&list);
        EXPECT_TRUE(dialog->Create(IDD_DIRECT_COMMAND, CWnd::FromHandle(host)));
        tree = ::GetDlgItem(dialog->GetSafeHwnd(), IDC_OPTIONS_TREE);
        // Lets the messages posted during creation run, so the tests start from a settled tree.
        qvtest::PumpUntilIdle();
        return dialog;
    }
    // Root and caret queries need no starting item and leave it null; next and child queries start
    // from the given one.
    HTREEITEM Next(UINT code, HTREEITEM item = nullptr) const {
        return reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    // Counts from zero along the top level and returns null when the roots run out.
    HTREEITEM Root(int n) const {
        HTREEITEM h = Next(TVGN_ROOT);
        while (h && n-- > 0) h = Next(TVGN_NEXT, h);
        return h;
    }
    TVITEMW Item(HTREEITEM item) const {
        TVITEMW tv{};
        tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_TEXT;
        tv.hItem = item;
        // The text lands in the fixture's one buffer, so each call overwrites the text of the item
        // read before. It holds up to 63 characters and the terminator.
        tv.pszText = text;
        tv.cchTextMax = 64;
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        return tv;
    }
    static CRect ChildRect(HWND dialog, int id) {
        CRect r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
        // The rectangle was mapped as two points from screen to dialog coordinates, so it does not
        // depend on where the host stands.
        return r;
    }
    // The command goes straight to the dialog, as the button would send it, so this also works for
    // a hidden or disabled button.
    static void Press(HWND dialog, int id) {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<page_test::HostResources> resources;
    AF_COptionCategoryList list;
    HWND host = nullptr;
    HWND tree = nullptr;
    mutable WCHAR text[64] = {};
};

TEST_F(DirectCommandDialogTest, ItemsShowFoldersOrTheirCategorysImage) {
    Dialog* dialog = Open();
    // "Index Five" names neither a bitmap nor one of the images: it has no item.
    EXPECT_EQ(Root(5), nullptr);
    const HIMAGELIST images = reinterpret_cast<HIMAGELIST>(::SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 4);  // two folders and the two images of the library bitmap
    // Images 0 and 1 are the closed and open folders and the library bitmap follows from 2. Own
    // Bitmap shows 2 in both states. Index One gives 1, which is taken as an index into the
    // images, so it shows the open folder even when not selected.
    struct Case {
        int root;
        const char16_t* name;
        int image, selected;
    } cases[] = {
        {0, u"Start Motion", 0, 1},
        {1, u"Reset Faults", 0, 1},
        {2, u"Own Bitmap", 2, 2},
        {3, u"Index One", 1, 1},
    };
    for (const Case& c : cases) {
        TVITEMW tv = Item(Root(c.root));
        EXPECT_EQ(CString(tv.pszText), CString(c.name));
        EXPECT_EQ(tv.iImage, c.image) << c.root;
        EXPECT_EQ(tv.iSelectedImage, c.selected) << c.root;
    }
    // The focused tree selected its first item: an open folder there, a closed one beside it.
    ::SetFocus(tree);
    // The selection and the repaint that follow the focus must be finished before the window is
    // captured.
    qvtest::PumpUntilIdle();
    RECT first{}, second{};
    // The item's handle goes in at the start of the rectangle.
    const HTREEITEM firstItem = Root(0), secondItem = Root(1);
    // The message reads the item handle from the very rectangle it then fills. Copying the bytes
    // avoids writing a handle through a RECT pointer.
    std::memcpy(&first, &firstItem, sizeof firstItem);
    std::memcpy(&second, &secondItem, sizeof secondItem);
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&first));
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&second));
    qvtest::Image shot = qvtest::CaptureWindow(tree, true);
    // TRUE asked for the rectangle of the text alone, so the image lies to its left and is reached
    // by stepping back from the text.
    const int iconLeft = first.left - 18;
    // Row 7 of the images: the closed folder's body is yellow across, the open one's front
    // flap begins with its dark edge at x = 3.
    EXPECT_EQ(shot.At(second.left - 18 + 3, second.top + 7), RGB(255, 255, 0));
    EXPECT_EQ(shot.At(iconLeft + 2, first.top + 7), RGB(128, 128, 0));
    // White is the mask: the tree's background shows there.
    EXPECT_EQ(shot.At(iconLeft + 15, first.top + 0), ::GetSysColor(COLOR_WINDOW));
    dialog->DestroyWindow();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(DirectCommandDialogTest, TipsAreTheDescriptionCutToTheTreesBuffer) {
    Dialog* dialog = Open();
    auto tip = [&](HTREEITEM item, int capacity, std::u16string& out) {
        // Four marker characters follow the stated capacity, so a write past the end shows. The
        // first character is zeroed to stand for an empty tip.
        std::u16string buffer(static_cast<size_t>(capacity) + 4, u'#');
        buffer[0] = 0;
        NMTVGETINFOTIPW nm{};
        nm.hdr.hwndFrom = tree;
        nm.hdr.idFrom = IDC_OPTIONS_TREE;
        nm.hdr.code = TVN_GETINFOTIPW;
        nm.pszText = buffer.data();
        nm.cchTextMax = capacity;
        nm.hItem = item;
        // The item data is left at zero, so the item handle is what tells the dialog which
        // category is meant.
        nm.lParam = 0;
        LRESULT r = ::SendMessageW(dialog->GetSafeHwnd(), WM_NOTIFY, IDC_OPTIONS_TREE, reinterpret_cast<LPARAM>(&nm));
        out = buffer;
        return r;
    };
    std::u16string out;
    tip(Root(0), 80, out);
    // The capacity includes the terminator: of 2000 characters 79 are kept, and position 79 holds
    // the zero.
    EXPECT_EQ(out.substr(0, 80), std::u16string(79, u'd') + std::u16string(1, u'\0'));
    EXPECT_EQ(out[80], u'#');  // nothing beyond the buffer
    tip(Next(TVGN_CHILD, Root(0)), 80, out);
    // Taking the text through c_str stops at the terminator, which leaves out the marker
    // characters behind it.
    EXPECT_EQ(std::u16string(out.c_str()), u"Stops every axis");
    // Without a description the tree's own tip stays.
    tip(Root(1), 80, out);
    EXPECT_EQ(out[0], u'\0');
    // The marker straight after the empty first character is still there, so nothing was copied
    // for a category without a description.
    EXPECT_EQ(out[1], u'#');
    dialog->DestroyWindow();
}

TEST_F(DirectCommandDialogTest, TheDangerWarningShowsWithExecute) {
    Dialog* dialog = Open();
    HWND hwnd = dialog->GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_DIRECT_COMMAND_DANGER)));
    // Goes on, off and on again, so both directions are checked. It ends enabled, which is the
    // state the presses below start from.
    for (BOOL enable : {TRUE, FALSE, TRUE}) {
        dialog->EnableExecuteButton(enable);
        // IsWindowVisible also looks at the parents, so this depends on the host having been
        // created visible.
        EXPECT_EQ(::IsWindowVisible(::GetDlgItem(hwnd, IDC_DIRECT_COMMAND_DANGER)), enable);
        EXPECT_EQ(::IsWindowVisible(::GetDlgItem(hwnd, IDC_DIRECT_COMMAND_DANGER_ICON)), enable);
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_DIRECT_COMMAND_EXECUTE)), enable);
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_DIRECT_COMMAND_SHUTDOWN)), enable);
        // Checked on every pass, since the icon must stay set while the control is hidden too.
        EXPECT_NE(::SendDlgItemMessageW(hwnd, IDC_DIRECT_COMMAND_DANGER_ICON, STM_GETICON, 0, 0), 0);
    }
    WCHAR danger[64] = {};
    ::GetDlgItemTextW(hwnd, IDC_DIRECT_COMMAND_DANGER, danger, 64);
    EXPECT_EQ(CString(danger), CString(u"DANGER: Pressing 'Execute' may cause motion."));
    dialog->SetErrorTextField(u"Axis faulted");
    ::GetDlgItemTextW(hwnd, IDC_DIRECT_COMMAND_ERROR, danger, 64);
    EXPECT_EQ(CString(danger), CString(u"Axis faulted"));
    Press(hwnd, IDC_DIRECT_COMMAND_SHUTDOWN);
    EXPECT_EQ(g_shutdowns, 1);
    Press(hwnd, IDC_DIRECT_COMMAND_EXECUTE);  // the derived dialog's business: nothing here
    EXPECT_TRUE(::IsWindow(hwnd));
    dialog->DestroyWindow();
}

TEST_F(DirectCommandDialogTest, CommandsAreFoundByTheirExactName) {
    Dialog* dialog = Open();
    CString stop(u"Stop Motion");
    dialog->SetCategory(&stop);
    // Stop Motion is a child of the first root, so the search has to go below the top level.
    EXPECT_EQ(Next(TVGN_CARET), Next(TVGN_CHILD, Root(0)));
    EXPECT_EQ(dialog->GetSelectedCategoryName(), stop);
    EXPECT_EQ(dialog->GetTreeItemFromName(&stop), Next(TVGN_CARET));  // the selection itself
    CString other(u"reset faults");
    EXPECT_EQ(dialog->GetTreeItemFromName(&other), nullptr);  // names compare with case
    dialog->SetCategory(&other);
    // A name that is not found leaves the selection where it was instead of clearing it.
    EXPECT_EQ(dialog->GetSelectedCategoryName(), stop);
    CString none;
    // An empty name matches no command, rather than the first one.
    EXPECT_EQ(dialog->GetTreeItemFromName(&none), nullptr);
    CString reset(u"Reset Faults");
    EXPECT_EQ(dialog->GetTreeItemFromName(&reset), Root(1));
    dialog->SetFocustoTree();
    EXPECT_EQ(::GetFocus(), tree);
    dialog->DestroyWindow();
}

TEST_F(DirectCommandDialogTest, TheExtraControlsFollowAResize) {
    Dialog* dialog = Open();
    HWND hwnd = dialog->GetSafeHwnd();
    // Taken before the resize as the baseline, in dialog coordinates.
    const CRect execute = ChildRect(hwnd, IDC_DIRECT_COMMAND_EXECUTE),
                shutdown = ChildRect(hwnd, IDC_DIRECT_COMMAND_SHUTDOWN),
                danger = ChildRect(hwnd, IDC_DIRECT_COMMAND_DANGER), error = ChildRect(hwnd, IDC_DIRECT_COMMAND_ERROR),
                close = ChildRect(hwnd, IDOK);
    dialog->PerformDialogResize(CSize(40, 30));
    // A growth of (40, 30) is shared out by anchor. Execute and Close move right and down,
    // Shutdown moves down only, and the danger and error texts move down with the left edge fixed,
    // so they become 40 wider.
    EXPECT_EQ(ChildRect(hwnd, IDC_DIRECT_COMMAND_EXECUTE),
              CRect(execute.left + 40, execute.top + 30, execute.right + 40, execute.bottom + 30));
    EXPECT_EQ(ChildRect(hwnd, IDC_DIRECT_COMMAND_SHUTDOWN),
              CRect(shutdown.left, shutdown.top + 30, shutdown.right, shutdown.bottom + 30));
    EXPECT_EQ(ChildRect(hwnd, IDC_DIRECT_COMMAND_DANGER),
              CRect(danger.left, danger.top + 30, danger.right + 40, danger.bottom + 30));
    EXPECT_EQ(ChildRect(hwnd, IDC_DIRECT_COMMAND_ERROR),
              CRect(error.left, error.top + 30, error.right + 40, error.bottom + 30));
    EXPECT_EQ(ChildRect(hwnd, IDOK), CRect(close.left + 40, close.top + 30, close.right + 40, close.bottom + 30));
    // Only the positive parts count.
    dialog->PerformDialogResize(CSize(-10, -10));
    // The position is still that of the first resize: a negative change does not pull the controls
    // back.
    EXPECT_EQ(ChildRect(hwnd, IDC_DIRECT_COMMAND_EXECUTE).TopLeft(), CPoint(execute.left + 40, execute.top + 30));
    dialog->DestroyWindow();
}

TEST_F(DirectCommandDialogTest, CloseDestroysTheTargetOrWithoutOneTheDialogItself) {
    Dialog* dialog = Open();
    // No target is set by default, and that makes the next press close the dialog itself.
    EXPECT_EQ(dialog->GetCloseTarget(), nullptr);
    HWND hwnd = dialog->GetSafeHwnd();
    Press(hwnd, IDOK);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_alive, 0);  // deleted with its window
    EXPECT_TRUE(::IsWindow(host));
    // Cancel, hidden but pressed by a key or a host, does the same with a target.
    dialog = Open();
    hwnd = dialog->GetSafeHwnd();
    // The target is the dialog's own parent, so destroying it takes the dialog along, and the
    // object is deleted on that path as well.
    dialog->SetCloseTarget(CWnd::FromHandle(host));
    Press(hwnd, IDCANCEL);
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_alive, 0);
}

}  // namespace

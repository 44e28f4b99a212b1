// Pages and their hosts: templates of both forms restyled into hidden borderless children laid
// over a placeholder, the notices of pending edits, the template sizes, moving a host's
// controls, and disabling descendants with exceptions (combo boxes included).
#include "frames/dialogs/contained_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/library.h"
#include "frames/dialogs/container_dialog.h"
#include "frames/dialogs/window_disabler.h"
#include "page_resources.h"
#include "support/platform_test.h"
#include "win32/combobox.h"
#include "win32/window_styles.h"

namespace {

// The two templates cross in size: 500 is the wider (200 units), 501 the taller (120), so a
// maximum taken per axis gives 200 x 120, which neither page has. Both carry popup and caption
// styles that a child page has to lose, and 500 alone has a font statement.
const char kScript[] = R"(
500 DIALOG 0, 0, 200, 100
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | DS_SETFONT
CAPTION "Old page"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "Speed:", 10, 4, 4, 40, 8
    EDITTEXT 11, 50, 4, 60, 12
END

501 DIALOGEX 0, 0, 150, 120
STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME
CAPTION "Extended page"
BEGIN
    PUSHBUTTON "Go", 12, 4, 4, 40, 14
END
)";

// Built with template 0 and no parent, so constructing it makes no window. The fixture gives it
// one with CreateEx before any page is parented to it.
class Host : public AF_CContainerDialog {
public:
    Host() : AF_CContainerDialog(0, nullptr) {}
    // Repeated values are stored too, in call order, so a test can count the calls and index into
    // them.
    void OnContainedDlgModified(BOOL modified, AF_CContainedDialog* page) override { notices.push_back({modified, page}); }
    using AF_CContainerDialog::MoveControl;
    using AF_CContainerDialog::UpdateCategoryDialogSizeMinMax;
    struct Notice {
        BOOL modified;
        AF_CContainedDialog* page;
    };
    std::vector<Notice> notices;
};

class ContainedDialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        resources = std::make_unique<page_test::HostResources>(kScript);
        // A framework window object stands for the host: the page asks its parent's object.
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr));
        ASSERT_TRUE(plain.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, nullptr));
        // The placeholder is created without WS_VISIBLE: its 300 x 260 rectangle and its place in
        // the z-order are what the tests use.
        ASSERT_TRUE(frame.Create(nullptr, u"", WS_CHILD | SS_BLACKFRAME, CRect(120, 40, 420, 300), &host, 3118));
    }
    // The pages are locals of the test bodies, so they are gone before this runs. The placeholder
    // goes before its parent, and the resources are released only after the windows.
    void TearDown() override {
        frame.DestroyWindow();
        host.DestroyWindow();
        plain.DestroyWindow();
        resources.reset();
        PlatformTest::TearDown();
    }
    static DWORD Style(const CWnd& w) { return static_cast<DWORD>(::GetWindowLongPtrW(w.GetSafeHwnd(), GWL_STYLE)); }

    std::unique_ptr<page_test::HostResources> resources;
    CWnd host;
    CWnd plain;
    CWnd frame;
};

// A container needs a window of its own: a dialog's object made as a plain child-free popup.
class ContainerTest : public ContainedDialogTest {
protected:
    // The base fixture must run first, because it initialises the library and installs the
    // templates the pages are made from.
    void SetUp() override {
        ContainedDialogTest::SetUp();
        ASSERT_TRUE(container.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr));
    }
    void TearDown() override {
        container.DestroyWindow();
        ContainedDialogTest::TearDown();
    }
    Host container;
};

TEST(ChildTemplateRestyling, KeepsOnlyTheFontBitInEitherForm) {
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::size_t at;
        DWORD expected;
    };
    // 0x10CC0040: WS_POPUP-free caption, frame, visible, DS_SETFONT; 0x10C80080: DS_MODALFRAME.
    const std::vector<BYTE> plainSetFont{0x40, 0x00, 0xCC, 0x10, 0, 0, 0, 0};
    const std::vector<BYTE> plainNoFont{0x80, 0x00, 0xC8, 0x90, 0, 0, 0, 0};
    // The extended header is version 1, the mark 0xFFFF, two DWORDs, then the style at offset 12.
    // Sixteen bytes are just enough to hold that style, here 0x90C80048.
    std::vector<BYTE> extended{0x01, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0x00, 0xC8, 0x90};
    // The mark with a version other than 1: the dialog manager reads a plain template.
    const std::vector<BYTE> badVersion{0x48, 0x02, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0x00, 0xC8, 0x90};
    // 0x40000400 is WS_CHILD with DS_CONTROL, and 0x40 is DS_SETFONT. For the extended case
    // 0x90C80048 becomes 0x40000440: the popup, visible and caption bits go, and so does 0x08,
    // while 0x40 stays.
    const Case cases[] = {{"plain with font", plainSetFont, 0, 0x40000440},
                          {"plain without font", plainNoFont, 0, 0x40000400},
                          {"extended", extended, 12, 0x40000440},
                          {"marked, but not version 1", badVersion, 0, 0x40000440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The restyling edits the bytes in place, so each case works on a copy of the constant
        // table.
        std::vector<BYTE> bytes = c.bytes;
        ASSERT_TRUE(QvRestyleAsChildTemplate(bytes));
        // The style is stored low byte first. The top byte is widened to DWORD before its shift,
        // since shifting a value of 0x80 or more by 24 does not fit a signed int.
        const DWORD style = bytes[c.at] | bytes[c.at + 1] << 8 | bytes[c.at + 2] << 16 | static_cast<DWORD>(bytes[c.at + 3]) << 24;
        EXPECT_EQ(style, c.expected);
    }
    // Marked as extended but six bytes long, so it ends before the style at offset 12 and the call
    // must refuse it.
    std::vector<BYTE> shortExtended{0x01, 0x00, 0xFF, 0xFF, 0, 0};
    EXPECT_FALSE(QvRestyleAsChildTemplate(shortExtended));
    std::vector<BYTE> empty;
    EXPECT_FALSE(QvRestyleAsChildTemplate(empty));
    EXPECT_EQ(QvTemplateDialogUnits(shortExtended.data(), shortExtended.size()), CSize(0, 0));
    // A null pointer with a non-zero length shows that the pointer is checked apart from the
    // length.
    EXPECT_EQ(QvTemplateDialogUnits(nullptr, 40), CSize(0, 0));
}

TEST_F(ContainedDialogTest, PagesOfBothFormsBecomeHiddenBorderlessChildrenOverTheFrame) {
    // Page 500 comes round again after its first object has been destroyed, so making a page must
    // leave its template usable for the next one.
    for (UINT id : {500u, 501u, 500u}) {
        SCOPED_TRACE(id);
        AF_CContainedDialog page(id, &host);
        EXPECT_FALSE(page.IsCreated());
        ASSERT_TRUE(page.Create(&host));
        EXPECT_TRUE(page.IsCreated());
        const DWORD style = Style(page);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE | WS_POPUP));
        EXPECT_EQ(page.GetParent()->GetSafeHwnd(), host.GetSafeHwnd());
        // The page is still hidden here, so it is moved into place first and appears there when
        // shown.
        page.PositionDialogOnReferenceWindow(&frame);
        page.ShowDialog(TRUE);
        EXPECT_TRUE(::IsWindowVisible(page.GetSafeHwnd()));
        CRect pageRect;
        CRect frameRect;
        page.GetWindowRect(&pageRect);
        frame.GetWindowRect(&frameRect);
        // Both rectangles are in screen coordinates, so they compare directly although the page
        // and the placeholder are children of the host.
        EXPECT_EQ(pageRect, frameRect);
        // Directly after the frame in the z-order.
        EXPECT_EQ(::GetWindow(frame.GetSafeHwnd(), GW_HWNDNEXT), page.GetSafeHwnd());
        page.ShowDialog(FALSE);
        EXPECT_FALSE(::IsWindowVisible(page.GetSafeHwnd()));
        // This is the template's size in dialog units. It stays 200 x 100 for page 500 even though
        // the window now measures 300 x 260 pixels.
        EXPECT_EQ(page.GetDialogSizeFromTemplate(), id == 500 ? CSize(200, 100) : CSize(150, 120));
    }
    // The font statement survives: the page's controls use it.
    AF_CContainedDialog withFont(500, &host);
    ASSERT_TRUE(withFont.Create(&host));
    // WM_GETFONT answers 0 for a control that uses the system font, so a non-zero handle means the
    // dialog manager applied the template's font.
    EXPECT_NE(::SendMessageW(::GetDlgItem(withFont.GetSafeHwnd(), 11), WM_GETFONT, 0, 0), 0);
    // A template that does not exist.
    AF_CContainedDialog missing(777, &host);
    EXPECT_FALSE(missing.Create(&host));
    EXPECT_FALSE(missing.IsCreated());
    EXPECT_EQ(missing.GetDialogSizeFromTemplate(), CSize(0, 0));
}

TEST_F(ContainerTest, TheContainerHearsOfEveryModifiedCallAPlainParentNothing) {
    AF_CContainedDialog page(500, &container);
    ASSERT_TRUE(page.Create(&container));
    page.SetModified(TRUE);
    page.SetModified(TRUE);
    page.SetModified(FALSE);
    // The second TRUE changes nothing in the page yet still produces a notice: calls are reported,
    // not changes of state.
    ASSERT_EQ(container.notices.size(), 3u);
    EXPECT_TRUE(container.notices[1].modified);
    EXPECT_FALSE(container.notices[2].modified);
    EXPECT_EQ(container.notices[0].page, &page);
    EXPECT_FALSE(page.IsModified());

    // The parent is a bare CWnd with no container behind it. The page still keeps its own modified
    // flag, and the count of three notices does not move.
    AF_CContainedDialog lonely(500, &plain);
    ASSERT_TRUE(lonely.Create(&plain));
    lonely.SetModified(TRUE);
    EXPECT_TRUE(lonely.IsModified());
    EXPECT_EQ(container.notices.size(), 3u);
}

TEST_F(ContainerTest, SizesGrowToTheLargestPageAndControlsMoveInPixels) {
    // Neither page is created: the sizes are read from the templates, so a host can measure pages
    // before making them.
    AF_CContainedDialog wide(500, &container);   // 200 x 100
    AF_CContainedDialog tall(501, &container);   // 150 x 120
    CSize size(0, 0);
    // A null page is accepted and leaves the size as it was.
    container.UpdateCategoryDialogSizeMinMax(nullptr, size);
    EXPECT_EQ(size, CSize(0, 0));
    container.UpdateCategoryDialogSizeMinMax(&wide, size);
    container.UpdateCategoryDialogSizeMinMax(&tall, size);
    // Each axis grows by itself: (0, 0) becomes (200, 100), then the width stays at max(200, 150)
    // and the height rises to max(100, 120).
    EXPECT_EQ(size, CSize(200, 120));

    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(20, 30, 80, 50), &container, 42));
    container.MoveControl(42, 10, 5, 20, 0);
    CRect r;
    child.GetWindowRect(&r);
    container.ScreenToClient(&r);
    // The arguments are a shift of (10, 5) and a growth of (20, 0). The left edge goes 20 + 10 =
    // 30, the right 80 + 10 + 20 = 110, the top 30 + 5 = 35 and the bottom 50 + 5 = 55.
    EXPECT_EQ(r, CRect(30, 35, 110, 55));
    container.MoveControl(43, 10, 5, 20, 0);  // no such child: nothing happens
    child.DestroyWindow();
}

class DisablerTest : public ContainedDialogTest {
protected:
    void SetUp() override {
        ContainedDialogTest::SetUp();
        button = Child(u"Button", 3224, 0);
        other = Child(u"Button", 3225, 0);
        combo = Child(u"ComboBox", 3226, CBS_DROPDOWN);
        // A CBS_DROPDOWN combo box makes an edit of its own as a child, which gives the tests a
        // window two levels below the parent.
        comboEdit = ::GetWindow(combo, GW_CHILD);
        ASSERT_NE(comboEdit, nullptr);
    }
    HWND Child(LPCWSTR cls, int id, DWORD style) {
        // For a child window the menu argument carries the control id, and the exceptions are
        // given by that id.
        HWND h = ::CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, plain.GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    static bool On(HWND h) { return ::IsWindowEnabled(h) != FALSE; }
    HWND button = nullptr;
    HWND other = nullptr;
    HWND combo = nullptr;
    HWND comboEdit = nullptr;
};

TEST_F(DisablerTest, AnExceptedWindowAndEverythingInsideItAreLeftAlone) {
    // The exceptions are control ids, not window handles; 3224 is the first button.
    AF_CWindowDisabler disabler(&plain, {3224});
    disabler.EnableChildWindows(FALSE);
    EXPECT_TRUE(On(button));
    EXPECT_FALSE(On(other));
    EXPECT_FALSE(On(combo));
    EXPECT_FALSE(On(comboEdit));  // a grandchild
    disabler.EnableChildWindows(TRUE);
    EXPECT_TRUE(On(other) && On(combo) && On(comboEdit));

    // An excepted combo box keeps its edit as it is.
    AF_CWindowDisabler sparing(&plain, {3226});
    sparing.EnableChildWindows(FALSE);
    EXPECT_TRUE(On(combo));
    EXPECT_TRUE(On(comboEdit));
    EXPECT_FALSE(On(button));

    // A copy carries the window and the exceptions.
    AF_CWindowDisabler copy = sparing;
    copy.EnableChildWindows(TRUE);
    EXPECT_TRUE(On(button));
    // With no exception list even the combo box spared above is disabled, along with its edit.
    AF_CWindowDisabler all(&plain);
    all.EnableChildWindows(FALSE);
    EXPECT_FALSE(On(button) || On(combo) || On(comboEdit));
}

TEST_F(ContainedDialogTest, EnablingAnOptionPageLeavesItsControlsAsTheyAre) {
    AF_COptionCategoryDialog page(500, &plain);
    ASSERT_TRUE(page.Create(&plain));
    HWND edit = ::GetDlgItem(page.GetSafeHwnd(), 11);
    ASSERT_NE(edit, nullptr);
    page.EnableDialog(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(edit));
    // EnableDialog is not symmetrical here: FALSE disables the edit, but TRUE does not enable it
    // again, so whoever shows the page has to set its controls.
    page.EnableDialog(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(edit));
    EXPECT_FALSE(page.DoesThisDialogSupportReset());
    page.SetModified(TRUE);
    // The reset clears the modified flag even though this page reports that it does not support a
    // reset.
    page.ResetToDefaults();
    EXPECT_FALSE(page.IsModified());
    EXPECT_TRUE(page.ApplyEdits());
}

}  // namespace

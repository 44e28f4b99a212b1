// The look-ahead combo box and the image combo box through injected input: completion in the
// edit and the selection it makes, Enter and Esc handed to the combo box, Up and Down opening
// the list, disabled items skipped by the arrow keys, flags and icons that stay with their
// items, painting and the widened drop-down.
#include <memory>

#include "combo_fixture.h"
#include "controls/combos/combo_box_ex.h"
#include "mfc/exceptions.h"
#include "qvtest/gdi.h"
#include "win32/edit_control.h"
#include "win32/image_lists.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"

namespace combo_test {
namespace {

// Keeps the character codes handed to OnEditReturn so a test can compare the whole sequence, and
// makes SetupHorzScrollExtent callable so the width test can repeat the measurement by hand.
class RecordingCombo : public AF_CComboBoxEx {
public:
    std::vector<UINT> returns;
    BOOL OnEditReturn(UINT ch) override {
        returns.push_back(ch);
        return TRUE;
    }
    using AF_CComboBoxEx::SetupHorzScrollExtent;
};

class ComboBoxExTest : public ComboFixture {
protected:
    // Has to run before anything uses combo.m_hWnd. The rectangle makes the control 150 pixels
    // wide (10 to 160), a number the width tests rely on. A failed ASSERT here leaves only this
    // helper, so the calling test still runs on.
    void Make(DWORD style, std::initializer_list<const char16_t*> items) {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | style, CRect(10, 10, 160, 200),
                                 &parent, kComboId));
        for (const char16_t* item : items) combo.AddString(item);
    }
    // The window is a child of the parent, so the fixture's TearDown destroys it along with the
    // parent while this object still exists.
    RecordingCombo combo;
};

TEST_F(ComboBoxExTest, TypingCompletesFromTheItemsAndSelectsTheItem) {
    Make(CBS_DROPDOWN, {u"Motor_Run", u"Mixer_Speed", u"Pump_On"});
    ASSERT_TRUE(combo.IsEditControlAttached());
    HWND edit = EditOf(combo.m_hWnd);
    ::SetFocus(edit);
    // The typed letters are lower case and the item is not: the lookup ignores case, and the edit
    // takes over the item's own spelling.
    Type(u"mi");
    EXPECT_EQ(Text(edit), u"Mixer_Speed");
    DWORD start = 0, end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // "Mixer_Speed" has 11 characters. The two typed ones stay outside the selection, so it runs
    // from 2 to 11 and the next key would replace only the proposed part.
    EXPECT_EQ(start, 2u);  // the proposed tail is selected
    EXPECT_EQ(end, 11u);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // Without select-on-lookup the text completes but the list keeps its selection.
    combo.SetCurSel(2);
    combo.SetSelectOnLookup(FALSE);
    ::SetWindowTextW(edit, u"");
    Type(u"mo");
    EXPECT_EQ(Text(edit), u"Motor_Run");
    // "mo" matches item 0 while item 2 was selected beforehand, so a lookup that still moved the
    // list would show up here as 0.
    EXPECT_EQ(combo.GetCurSel(), 2);
    // No item begins so: the character is inserted as in a plain edit.
    ::SetWindowTextW(edit, u"");
    Type(u"x");
    EXPECT_EQ(Text(edit), u"x");
}

TEST_F(ComboBoxExTest, EnterAndEscapeGoToTheComboBoxOnly) {
    Make(CBS_DROPDOWN, {u"Alpha"});
    HWND edit = EditOf(combo.m_hWnd);
    ::SetFocus(edit);
    Type(u"A");
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    // Enter arrives as 13 and Esc as 27, in the order pressed. The typed "A" is missing from the
    // list because ordinary characters do not pass through OnEditReturn.
    EXPECT_EQ(combo.returns, (std::vector<UINT>{13, 27}));
    // Neither key changes the edit: the completion made from "A" survives both.
    EXPECT_EQ(Text(edit), u"Alpha");
}

TEST_F(ComboBoxExTest, UpAndDownInTheEditOpenTheListFirstAndThenMoveInIt) {
    Make(CBS_DROPDOWN, {u"a1", u"a2", u"a3"});
    combo.SetCurSel(0);
    ::SetFocus(EditOf(combo.m_hWnd));
    Press(VK_DOWN);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 0);  // opening does not move
    Press(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.ShowDropDown(FALSE);
    Pump();
    Press(VK_UP);
    EXPECT_TRUE(combo.GetDroppedState());
    // Up, like Down, only opens a closed list. Had it moved as well, the selection would have gone
    // from 1 to 0.
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(ComboBoxExTest, AComboBoxSubclassedLikeADialogsGetsTheEditToo) {
    HWND hwnd = ::CreateWindowExW(0, u"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_HASSTRINGS, 10,
                                  10, 150, 200, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                                  nullptr, nullptr);
    // The window exists before the object is attached to it, so nothing done in Create can help
    // here; subclassing has to find and attach the edit by itself.
    ASSERT_TRUE(combo.SubclassWindow(hwnd));
    EXPECT_TRUE(combo.IsEditControlAttached());
    combo.AddString(u"Conveyor");
    ::SetFocus(EditOf(hwnd));
    Type(u"c");
    EXPECT_EQ(Text(EditOf(hwnd)), u"Conveyor");
    EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(ComboBoxExTest, ADropDownListOrSimpleComboBoxGetsNoEdit) {
    Make(CBS_DROPDOWNLIST, {u"a"});
    EXPECT_FALSE(combo.IsEditControlAttached());
    // Asking explicitly is refused too, since a drop-down list has no edit child to attach.
    EXPECT_FALSE(combo.AttachEditControl());
    RecordingCombo simple;
    ASSERT_TRUE(simple.Create(WS_CHILD | WS_VISIBLE | CBS_SIMPLE, CRect(200, 10, 300, 100), &parent, kComboId + 1));
    EXPECT_FALSE(simple.IsEditControlAttached());
}

// Items: 0 a, 1 b (disabled), 2 c, 3 d (disabled).
class DisabledItemsTest : public ComboBoxExTest {
protected:
    // The second argument of AddString is the item's disabled flag. Without CBS_SORT the items
    // keep the order of the calls, so the indexes 0 to 3 can be used directly. The focus goes to
    // the combo box itself, as this style has no edit.
    void SetUp() override {
        ComboBoxExTest::SetUp();
        Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {});
        combo.AddString(u"a", 0);
        combo.AddString(u"b", 1);
        combo.AddString(u"c", 0);
        combo.AddString(u"d", 1);
        ::SetFocus(combo.m_hWnd);
    }
};

TEST_F(DisabledItemsTest, ArrowKeysSkipDisabledItems) {
    combo.SetCurSel(0);
    Press(VK_DOWN);
    // A plain step down would land on 1, which is disabled, so the selection goes on to 2.
    EXPECT_EQ(combo.GetCurSel(), 2);
    // Nothing enabled below the disabled last item: back to the last allowed one.
    Press(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 2);
    Press(VK_UP);
    EXPECT_EQ(combo.GetCurSel(), 0);
    // The remembered selection follows each move to an enabled item; it is what the control
    // returns to when a move ends on a disabled one.
    EXPECT_EQ(combo.GetLastAllowedSelection(), 0);
}

TEST_F(DisabledItemsTest, ClickingADisabledItemPutsTheLastAllowedOneBack) {
    combo.SetCurSel(2);
    combo.ShowDropDown(TRUE);
    Pump();
    HWND list = ListOf(combo.m_hWnd);
    const int height = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // The middle of row 1 in the list's client coordinates: with rows 16 high, y is 16 + 8 = 24.
    // ClickScreen wants screen coordinates, hence the conversion that follows.
    POINT p{20, height * 1 + height / 2};  // on "b"
    ::ClientToScreen(list, &p);
    ClickScreen(p);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(DisabledItemsTest, FlagsStayWithTheirItemsAcrossInsertionsAndDeletions) {
    // Inserting at 1 moves b from 1 to 2 and d from 3 to 4, and their flags must move with them.
    combo.InsertString(1, u"new", 0);  // a new b c d
    EXPECT_FALSE(combo.IsItemDisabled(1));
    EXPECT_TRUE(combo.IsItemDisabled(2));   // b
    EXPECT_FALSE(combo.IsItemDisabled(3));  // c
    EXPECT_TRUE(combo.IsItemDisabled(4));   // d
    combo.DeleteString(0);  // new b c d
    EXPECT_TRUE(combo.IsItemDisabled(1));
    EXPECT_FALSE(combo.IsItemDisabled(2));
    combo.DeleteStringDisabled(1);  // new c d
    EXPECT_FALSE(combo.IsItemDisabled(1));
    EXPECT_TRUE(combo.IsItemDisabled(2));
    // InsertDisableItem is the one operation that shifts the flags by itself.
    combo.InsertDisableItem(0, 1);
    EXPECT_TRUE(combo.IsItemDisabled(0));
    // No string was inserted, only a flag. The flags 0, 0, 1 of "new", "c", "d" become 1, 0, 0, 1,
    // so the one that belonged to d now sits at 3, past the last item.
    EXPECT_TRUE(combo.IsItemDisabled(3));
}

TEST_F(ComboBoxExTest, ASortedComboBoxKeepsEachItemsFlagAndIcon) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, {});
    int pear = combo.AddString(u"pear", 1);
    // The index returned by AddString holds only until the next insertion, so the image has to be
    // set at once. Pear is at 0 here, moves to 1 when apple arrives and to 2 when fig does, taking
    // its flag and image 4 along.
    combo.AddIndexToImageList(pear, 4);
    int apple = combo.AddString(u"apple", 0);  // sorts before pear
    combo.AddIndexToImageList(apple, 7);
    int fig = combo.AddString(u"fig", 0);
    EXPECT_EQ(fig, 1);
    EXPECT_FALSE(combo.IsItemDisabled(0));
    EXPECT_FALSE(combo.IsItemDisabled(1));
    EXPECT_TRUE(combo.IsItemDisabled(2));
    EXPECT_EQ(combo.GetItemImage(0), 7);
    // Fig was never given an image. It must report -1 and not inherit the 4 that pear had at this
    // index before fig was inserted.
    EXPECT_EQ(combo.GetItemImage(1), -1);
    EXPECT_EQ(combo.GetItemImage(2), 4);
    combo.ResetContent();
    // Emptying the list must drop the flags and images as well, or the next item added at 0 would
    // show apple's image 7.
    EXPECT_EQ(combo.GetItemImage(0), -1);
    EXPECT_FALSE(combo.IsItemDisabled(0));
}

TEST_F(ComboBoxExTest, UnsetFlagsAreEnabledAndANegativeIndexIsRefused) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {u"a", u"b"});
    EXPECT_FALSE(combo.IsItemDisabled(5));  // no flags at all
    combo.DisableItem(0, 1);
    EXPECT_FALSE(combo.IsItemDisabled(9));  // grows, still enabled
    // Reading index 9 must not disturb the flag already set for item 0.
    EXPECT_TRUE(combo.IsItemDisabled(0));
    bool thrown = false;
    try {
        combo.IsItemDisabled(-1);
    } catch (CInvalidArgException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and whoever catches one has to release it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

// ---- painting -------------------------------------------------------------------------------

HICON SolidIcon(COLORREF colour) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colour.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT all{0, 0, 16, 16};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // The bitmap must no longer be selected into a DC at this point. The image list copies its
    // pixels, so it can be deleted right after. Magenta is the transparent colour, so any other
    // colour gives a fully opaque icon.
    ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
    ::DeleteObject(bitmap);
    // The icon is independent of the image list, which can therefore be destroyed; the caller has
    // to destroy the icon.
    HICON icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    ImageList_Destroy(list);
    return icon;
}

class ComboPaintTest : public ComboBoxExTest {
protected:
    // Draws one item into a fresh 100 by 16 bitmap and returns its pixels.
    qvtest::Image DrawItem(int item, UINT state) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 16);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(item);
        dis.itemState = state;
        dis.hwndItem = combo.m_hWnd;
        dis.hDC = dc;
        dis.rcItem = RECT{0, 0, 100, 16};
        // Calls the drawing code directly, so the pixels depend only on the item and state passed
        // in and not on the window's layout or paint messages.
        combo.DrawItem(&dis);
        qvtest::Image image = qvtest::CaptureDC(dc);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return image;
    }
};

TEST_F(ComboPaintTest, AnItemWithoutAnImageEntryIsDrawnWithoutAnIcon) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {u"first", u"second"});
    HICON red = SolidIcon(RGB(255, 0, 0));
    int image = combo.AddImageToList(red);
    ::DestroyIcon(red);
    EXPECT_EQ(image, 0);
    // The item index comes first and the image index second; both happen to be 0 here.
    combo.AddIndexToImageList(0, image);
    qvtest::Image withIcon;
    ASSERT_NO_THROW(withIcon = DrawItem(0, 0));
    EXPECT_EQ(withIcon.At(8, 8), RGB(255, 0, 0));
    qvtest::Image without;
    ASSERT_NO_THROW(without = DrawItem(1, 0));  // item 1 has no entry
    EXPECT_EQ(without.At(8, 8), ::GetSysColor(COLOR_WINDOW));
    // The entry removed: no icon either.
    combo.RemoveIndexFromImageList(0);
    EXPECT_EQ(DrawItem(0, 0).At(8, 8), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ComboPaintTest, ColoursFollowTheItemsAndTheComboBoxesState) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {});
    combo.AddString(u"\x2588\x2588\x2588\x2588", 1);  // block characters: the text colour shows
    // Returns the first pixel, row by row, that differs from the background. If nothing was drawn
    // it returns the background itself, so a blank item fails the comparison with the text colour.
    auto textColour = [](const qvtest::Image& image, COLORREF background) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y) != background) return image.At(x, y);
        return background;
    };
    qvtest::Image grey = DrawItem(0, 0);
    EXPECT_EQ(grey.At(99, 0), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(textColour(grey, ::GetSysColor(COLOR_WINDOW)), ::GetSysColor(COLOR_GRAYTEXT));
    qvtest::Image selected = DrawItem(0, ODS_SELECTED);
    EXPECT_EQ(selected.At(99, 8), ::GetSysColor(COLOR_HIGHLIGHT));
    ::EnableWindow(combo.m_hWnd, FALSE);
    // With the item's own flag cleared, grey text can come only from the disabled combo box.
    combo.DisableItem(0, 0);
    qvtest::Image disabled = DrawItem(0, 0);
    EXPECT_EQ(disabled.At(99, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(textColour(disabled, ::GetSysColor(COLOR_BTNFACE)), ::GetSysColor(COLOR_GRAYTEXT));
}

// ---- the drop-down's width ----------------------------------------------------------------

TEST_F(ComboBoxExTest, TheDropDownIsWidenedToTheWidestItemAndNeverNarrowed) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {u"a", u"a rather long item text that does not fit", u"b"});
    combo.ShowDropDown(TRUE);
    Pump();
    HWND list = ListOf(combo.m_hWnd);
    RECT r = WindowRect(list);
    HDC dc = ::GetDC(list);
    // Measures with the list's own font; another font in the DC would give a different text width.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    const std::u16string longest = u"a rather long item text that does not fit";
    ::GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    // The first item sets the running width with its margins; the long one exceeds it.
    const int expected = ::GetSystemMetrics(SM_CXVSCROLL) + size.cx + 2 + 10 + 4 * ::GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(r.right - r.left, expected);
    combo.DeleteString(1);
    // Measures again with only the short items left; the width must stay as it was.
    combo.SetupHorzScrollExtent(list);
    EXPECT_EQ(WindowRect(list).right - WindowRect(list).left, expected);
}

TEST_F(ComboBoxExTest, WithTheScrollbarFlagTheListGetsAnExtentInstead) {
    Make(WS_HSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {u"a rather long item text that does not fit"});
    combo.SetShowScrollbar(TRUE);
    combo.ShowDropDown(TRUE);
    Pump();
    HWND list = ListOf(combo.m_hWnd);
    // The list keeps the combo box's own 150 pixels, and the long text is reached by scrolling
    // through the larger extent.
    EXPECT_EQ(WindowRect(list).right - WindowRect(list).left, 150);
    EXPECT_GT(::SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 150);
}

TEST_F(ComboBoxExTest, TheDropDownStaysInsideTheWorkArea) {
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, {});
    std::u16string wide(400, u'W');
    combo.AddString(wide.c_str());
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    ::MoveWindow(parent.m_hWnd, screen - 300, 100, 280, 300, TRUE);
    combo.ShowDropDown(TRUE);
    Pump();
    RECT r = WindowRect(ListOf(combo.m_hWnd));
    // The combo box starts 10 pixels into a parent placed at screen - 300, which leaves 290 pixels
    // to its right. A list growing only rightwards for 400 letters would cross the edge.
    EXPECT_LE(r.right, screen);
    // Staying on the screen must not cancel the widening altogether.
    EXPECT_GT(r.right - r.left, 150);
}

}  // namespace
}  // namespace combo_test

// CTreeCtrl: the wrappers over the tree view's messages, items with text, data and images,
// and the image lists given through the object.
#include "mfc/afxcmn.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/bitmaps.h"
#include "win32/gdi_objects.h"

namespace {

// Checks the tree view wrapper in two ways: by reading back what was stored in the items, and by
// capturing the pixels that the control paints. The fixture creates the parent and then the tree
// inside it, and gives the tree a fixed stock font. Each test starts with an empty tree and
// inserts its own items. Painted results are captured after the message queue has been pumped, so
// that the repaint has taken place.
class TreeCtrlTest : public PlatformTest {
protected:
    CWnd parent;
    CTreeCtrl tree;

    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                    TVS_SHOWSELALWAYS,
                                CRect(0, 0, 200, 150), &parent, 1000));
        tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    void TearDown() override {
        tree.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
};

TEST_F(TreeCtrlTest, ItemsCarryTextDataAndImages) {
    // The two numbers are the normal and the selected image. They are stored with the item
    // although no image list is set, as the 2 and 3 read back below show.
    HTREEITEM top = tree.InsertItem(u"Controller", 0, 1);
    HTREEITEM tasks = tree.InsertItem(u"Tasks", 2, 3, top);
    // The mask says which arguments count: here the text and the 42 as item data, while the zeros
    // for images and state are ignored.
    HTREEITEM main = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, u"MainTask", 0, 0, 0, 0, 42, tasks, TVI_LAST);
    ASSERT_TRUE(top && tasks && main);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), top);
    EXPECT_EQ(tree.GetChildItem(top), tasks);
    EXPECT_EQ(tree.GetParentItem(main), tasks);
    EXPECT_EQ(tree.GetNextSiblingItem(top), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(top));
    EXPECT_FALSE(tree.ItemHasChildren(main));
    EXPECT_EQ(tree.GetItemText(main), CString(u"MainTask"));
    EXPECT_EQ(tree.GetItemData(main), 42u);
    ASSERT_TRUE(tree.SetItemData(main, 7));
    EXPECT_EQ(tree.GetItemData(main), 7u);
    ASSERT_TRUE(tree.SetItemText(main, u"Renamed"));
    EXPECT_EQ(tree.GetItemText(main), CString(u"Renamed"));
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(tree.GetItemImage(tasks, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 3);
    // A long text comes back whole.
    const CString longText(std::u16string(700, u'k').c_str());
    const CString shortText(u"Controller");
    tree.SetItemText(top, longText);
    EXPECT_EQ(tree.GetItemText(top), longText);
    tree.SetItemText(top, shortText);

    EXPECT_TRUE(tree.SelectItem(main));
    EXPECT_EQ(tree.GetSelectedItem(), main);
    // Nothing expanded this item explicitly; selecting a hidden item opens the parents above it.
    EXPECT_EQ(tree.GetItemState(tasks, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_TRUE(tree.Expand(top, TVE_COLLAPSE));
    // Collapsing would hide the selected item, so the selection moves up to the collapsed one.
    EXPECT_EQ(tree.GetSelectedItem(), top);
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(top, &r, TRUE));
    UINT flags = 0;
    // With TRUE the rectangle covers the label alone, so a point two pixels inside its corner hits
    // the label and not the button or the lines.
    EXPECT_EQ(tree.HitTest(CPoint(r.left + 2, r.top + 2), &flags), top);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_FALSE(tree.GetItemRect(main, &r, TRUE));  // hidden under its collapsed parent
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(TreeCtrlTest, ImagesMoveTheLabelAndDrawWithTheSelectedImageWhenSelected) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0));
    const COLORREF colours[2] = {RGB(200, 0, 0), RGB(0, 0, 200)};
    for (COLORREF c : colours) {
        HDC screen = GetDC(nullptr);
        // Made from the screen's context, because a new memory context holds a monochrome bitmap
        // and would yield one without colour.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, bitmap);
        HBRUSH brush = CreateSolidBrush(c);
        RECT all{0, 0, 16, 16};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        // The bitmap must leave the context before it is added, since a bitmap selected into a
        // device context cannot be used by the image list.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        ImageList_Add(images.GetSafeHandle(), bitmap, nullptr);
        // The image list keeps its own copy, so the caller still has to delete the bitmap.
        DeleteObject(bitmap);
    }
    HTREEITEM plain = tree.InsertItem(u"Plain");
    // Measured before the image list is set, as the base for the shift checked below.
    CRect before;
    tree.GetItemRect(plain, &before, TRUE);
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
    HTREEITEM folder = tree.InsertItem(u"Folder", 0, 1);
    CRect label;
    tree.GetItemRect(plain, &label, TRUE);
    // An image list makes room in front of every label, even of an item inserted without an image:
    // 16 pixels of image and a gap of 2, so 18 in all.
    EXPECT_EQ(label.left, before.left + 16 + 2);
    tree.GetItemRect(folder, &label, TRUE);
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(tree.GetSafeHwnd(), true);
    const int y = (label.top + label.bottom) / 2;
    // Going left from the label, 2 pixels cross the gap and 8 more reach the middle of the
    // 16-pixel image, which is one solid colour.
    EXPECT_EQ(shot.At(label.left - 2 - 8, y), colours[0]);
    tree.SelectItem(folder);
    qvtest::PumpUntilIdle();
    shot = qvtest::CaptureWindow(tree.GetSafeHwnd(), true);
    EXPECT_EQ(shot.At(label.left - 2 - 8, y), colours[1]);
    // The tree belongs to the fixture and outlives the local image list, so the list is detached
    // before it is destroyed.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
}

}  // namespace

// The summary list box (bold headers, indented details, no selection drawn) and the extended
// list control (row selection rules, cell icons, shortened and aligned cells).
#include <gmock/gmock.h>

#include <optional>

#include "controls/lists/list_ctrl_ex.h"
#include "controls/lists/summary_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/listbox.h"

namespace {

using ::testing::IsEmpty;

// Tests drawing in two ways: a hand-made DRAWITEMSTRUCT is passed to DrawItem on a recording
// canvas, or the window paints itself and is captured. The recording shows the text, font,
// position and flags of the GDI calls, while the capture shows the final colours and icons. Canvas
// holds the recording device context, DrawStruct fills the structure, and each of the two fixtures
// owns a parent window and the list under test.
struct Canvas {
    qvtest::Canvas c;
    explicit Canvas(HFONT font, int width = 400) {
        c = qvtest::CreateCanvas(width, 20, RGB(1, 2, 3));
        if (font) ::SelectObject(c.dc, font);
        qvtest::StartRecording(c.dc);
    }
    ~Canvas() {
        ::DeleteDC(c.dc);
        ::DeleteObject(c.bitmap);
    }
    std::vector<qvtest::GdiRecord> Records(std::string_view op) const { return qvtest::FindRecords(c.dc, op); }
};

// The caller chooses the item state freely, so a row can be drawn as selected or focused without
// changing the list itself.
DRAWITEMSTRUCT DrawStruct(HWND hwnd, UINT type, int item, UINT state, RECT rect, ULONG_PTR data, HDC dc) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = type;
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = data;
    return dis;
}

class SummaryListTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                    nullptr));
        list.emplace();
        ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 200, 100),
                                 &parent, 3));
    }
    void TearDown() override {
        // The window is destroyed while its object still exists, and before the parent, so the
        // list handles its own closing messages.
        list->DestroyWindow();
        list.reset();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Passes the item's own data, as the system would for a real draw request, and returns what
    // was recorded. The canvas starts recording in its constructor, so a fresh one is needed for
    // each separate result.
    std::vector<qvtest::GdiRecord> Draw(int index, UINT state, Canvas& canvas) {
        RECT r{0, 0, 200, 16};
        DRAWITEMSTRUCT dis = DrawStruct(list->m_hWnd, ODT_LISTBOX, index, state, r,
                                        static_cast<ULONG_PTR>(list->GetItemData(index)), canvas.c.dc);
        list->DrawItem(&dis);
        return qvtest::Recording(canvas.c.dc);
    }
    CWnd parent;
    std::optional<QV_CSummaryListBox> list;
};

TEST_F(SummaryListTest, HeadersAreBoldAtThreePixelsAndDetailsPlainAtFifteen) {
    // Both rows have the same text, so a difference in ink can come only from the font.
    CString conveyor(u"Conveyor");
    CString routine(u"Conveyor");
    EXPECT_EQ(list->AddItem(conveyor, true), 0);
    EXPECT_EQ(list->AddItem(routine, false), 1);
    HFONT font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    struct Case {
        int index;
        LONG left;
    } cases[] = {{0, 3}, {1, 15}};
    int ink[2] = {};
    for (const Case& c : cases) {
        Canvas canvas(font);
        Draw(c.index, 0, canvas);
        auto texts = canvas.Records("DrawTextW");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, u"Conveyor");
        EXPECT_EQ(texts[0].args[0], c.left);
        EXPECT_EQ(texts[0].args[4], DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
        if (c.index == 0) {
            EXPECT_NE(texts[0].font, font) << "the header's own font";
        }
        // Counts the pixels that no longer have the canvas's unusual background colour, which
        // stands for the amount of ink.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) ink[c.index] += canvas.c.Pixel(x, y) != RGB(1, 2, 3);
        if (c.index == 1) {
            EXPECT_EQ(texts[0].font, font);
        }
    }
    // The bold text needs over 10 percent more ink: 100 plain pixels require at least 111 bold
    // ones.
    EXPECT_GT(ink[0], ink[1] * 11 / 10);  // the same text, bold: clearly more ink
}

TEST_F(SummaryListTest, ASelectedRowLooksLikeAnyOtherAndANullRowDrawsNothing) {
    CString text(u"MainRoutine: 0 errors");
    list->AddItem(text, false);
    Canvas plain(nullptr);
    Canvas selected(nullptr);
    auto a = Draw(0, 0, plain);
    auto b = Draw(0, ODS_SELECTED | ODS_FOCUS, selected);
    ASSERT_EQ(a.size(), b.size());
    // Compares the kinds of GDI calls in order, not their arguments.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].operation, b[i].operation);
    EXPECT_THAT(selected.Records("DrawFocusRect"), IsEmpty());
    EXPECT_THAT(selected.Records("FillRect"), IsEmpty());
    // An item whose data is not a row.
    list->SendMessage(LB_ADDSTRING, 0, 0);
    Canvas none(nullptr);
    // The list is owner-drawn without LBS_HASSTRINGS, so the lParam of LB_ADDSTRING becomes the
    // item data. Row 1 therefore has null data, and DrawItem must make no GDI call for it.
    EXPECT_THAT(Draw(1, 0, none), IsEmpty());
}

TEST_F(SummaryListTest, TextsByIndexSelectionAndScrollBar) {
    EXPECT_FALSE(list->IsVerticalScrollbarVisible());
    EXPECT_EQ(list->GetCurSelDisplayText(), CString());
    for (int i = 0; i < 3; ++i) {
        CString t;
        t.Format(u"Row %d", i);
        list->AddItem(t, i == 0);
    }
    // The valid indexes are 0 to 2 here. Reading outside them gives an empty text, and writing
    // outside them changes nothing.
    EXPECT_EQ(list->GetDisplayText(-1), CString());
    EXPECT_EQ(list->GetDisplayText(3), CString());
    list->SetDisplayText(3, u"ignored");
    list->SetDisplayText(-1, u"ignored");
    list->SetDisplayText(1, u"Changed");
    EXPECT_EQ(list->GetDisplayText(1), CString(u"Changed"));
    list->SetCurSel(2);
    EXPECT_EQ(list->GetCurSelDisplayText(), CString(u"Row 2"));
    // The number of whole rows in the list's height of 100 pixels, which LBS_NOINTEGRALHEIGHT
    // keeps from being rounded.
    const int rows = 100 / list->GetItemHeight(0);
    EXPECT_FALSE(list->IsVerticalScrollbarVisible());
    // Fills the list to rows + 1 items, one more than fits. With a row height of 16 there is room
    // for 6 rows, and adding items 3 to 6 makes 7.
    for (int i = 3; i <= rows; ++i) {
        CString t(u"more");
        list->AddItem(t, false);
    }
    EXPECT_TRUE(list->IsVerticalScrollbarVisible());
    // Deleting list items keeps the rows, which the list still frees at the end.
    list->DeleteString(0);
    // The changed text was in row 1 and moves up to index 0 when the first item is deleted.
    EXPECT_EQ(list->GetDisplayText(0), CString(u"Changed"));
}

// ---- the extended list control --------------------------------------------------------------

class ListCtrlExTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                                    nullptr));
        // A small window whose only use is to take the focus away from the list.
        other.CreateEx(0, AfxRegisterWndClass(0), u"Other", WS_CHILD | WS_VISIBLE, CRect(0, 250, 10, 260), &parent, 99);
        images = ::ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
        AddImage(RGB(255, 0, 0));
        AddImage(RGB(0, 0, 255));
        // The item data points to this record, so it is a member and outlives the list window.
        record = AF_CListCtrlExItem{7, images};
    }
    void TearDown() override {
        if (list) list->DestroyWindow();
        list.reset();
        parent.DestroyWindow();
        ::ImageList_Destroy(images);
        PlatformTest::TearDown();
    }
    // The device context is deleted before the bitmap goes to the image list, so the bitmap is no
    // longer selected anywhere. The image list copies the pixels, and the bitmap can then be
    // deleted.
    void AddImage(COLORREF colour) {
        qvtest::Canvas c = qvtest::CreateCanvas(16, 16, colour);
        HBITMAP bitmap = c.bitmap;
        ::DeleteDC(c.dc);
        ::ImageList_Add(images, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    // Builds a new list each time, because the style under test is given at creation. The column
    // widths of 100, 50 and 80 and the right alignment of column 1 are what the cell tests
    // calculate with.
    void Make(DWORD style) {
        list.emplace();
        ASSERT_TRUE(list->CreateEx(0, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | style,
                                   CRect(0, 0, 480, 200), &parent, 5));
        list->InsertColumn(0, u"Routine", LVCFMT_LEFT, 100);
        list->InsertColumn(1, u"Rung", LVCFMT_RIGHT, 50);
        list->InsertColumn(2, u"Instruction", LVCFMT_LEFT, 80);
        list->InsertItem(0, u"MainRoutine");
        list->SetItemText(0, 1, u"12");
        list->SetItemText(0, 2, u"XIC");
        list->SetItemData(0, reinterpret_cast<DWORD_PTR>(&record));
    }
    // The mask names all three states, so the ones not passed are cleared.
    void Select(UINT state) { list->SetItemState(0, state, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED); }
    CRect Rect(UINT code) {
        CRect r;
        list->GetItemRect(0, &r, code);
        return r;
    }
    qvtest::Image Paint() {
        ::InvalidateRect(list->m_hWnd, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(list->m_hWnd, true);
    }
    // Draws row 0 into a recording canvas.
    std::vector<qvtest::GdiRecord> DrawInto(Canvas& canvas) {
        CRect bounds = Rect(LVIR_BOUNDS);
        bounds.OffsetRect(0, -bounds.top);
        // The item state passed is 0, so the selection and the focus have to come from the list
        // control itself and not from this structure.
        DRAWITEMSTRUCT dis = DrawStruct(list->m_hWnd, ODT_LISTVIEW, 0, 0, bounds, list->GetItemData(0), canvas.c.dc);
        // The rectangles the control asks for are its own: draw at the row's place.
        ::SetViewportOrgEx(canvas.c.dc, 0, -Rect(LVIR_BOUNDS).top, nullptr);
        list->DrawItem(&dis);
        return qvtest::Recording(canvas.c.dc);
    }
    CWnd parent;
    CWnd other;
    std::optional<AF_CListCtrlEx> list;
    HIMAGELIST images = nullptr;
    AF_CListCtrlExItem record{};
};

TEST_F(ListCtrlExTest, SelectionNeedsFocusOrShowSelAlwaysUnlessItIsTheDropTarget) {
    struct Case {
        DWORD style;
        bool focus;
        UINT state;
        bool highlighted;
    } cases[] = {
        {0, true, LVIS_SELECTED, true},
        {0, false, LVIS_SELECTED, false},
        {LVS_SHOWSELALWAYS, false, LVIS_SELECTED, true},
        {0, false, LVIS_DROPHILITED, true},
        {0, true, 0, false},
    };
    for (const Case& c : cases) {
        Make(c.style);
        Select(c.state);
        ::SetFocus(c.focus ? list->m_hWnd : other.m_hWnd);
        qvtest::Image image = Paint();
        const CRect row = Rect(LVIR_BOUNDS);
        // Past the cells' texts, near the row's right end.
        const COLORREF expected = c.highlighted ? ::GetSysColor(COLOR_HIGHLIGHT) : ::GetSysColor(COLOR_WINDOW);
        EXPECT_EQ(image.At(row.right - 3, row.top + row.Height() / 2), expected) << c.style << c.focus << c.state;
        // Closes this case's window before the next Make replaces the object.
        list->DestroyWindow();
    }
}

TEST_F(ListCtrlExTest, CellsShowTheirIconsWhichAreDestroyedAfterDrawing) {
    Make(0);
    // Taken before the first painting, so icons made while drawing and not destroyed would raise
    // the later count.
    const std::size_t icons = qvtest::LiveIcons();
    qvtest::Image image = Paint();
    const CRect label = Rect(LVIR_LABEL);
    // Above the texts, where an icon shows and no letter reaches.
    EXPECT_EQ(image.At(label.left + 14, label.top + 1), RGB(255, 0, 0));   // column 0: image 0
    // The label's right edge is where column 1 begins, and 14 pixels further still lies within its
    // icon. Adding the 50 pixels of column 1 reaches the same spot in column 2, which has no image
    // because the list holds only indexes 0 and 1.
    EXPECT_EQ(image.At(label.right + 14, label.top + 1), RGB(0, 0, 255));  // column 1: image 1
    EXPECT_EQ(image.At(label.right + 50 + 14, label.top + 1), ::GetSysColor(COLOR_WINDOW));  // no image 2
    EXPECT_EQ(qvtest::LiveIcons(), icons);
    // A row without a record has no icons, and still its texts.
    list->SetItemData(0, 0);
    image = Paint();
    EXPECT_EQ(image.At(label.left + 14, label.top + 1), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(ListCtrlExTest, CellsAreShortenedToTheirColumnAndAlignedUnlessShortened) {
    Make(0);
    // Without an image list no cell has an icon, so the text begins at the column's left edge and
    // has the whole width.
    record.imageList = nullptr;
    HFONT font = reinterpret_cast<HFONT>(list->SendMessage(WM_GETFONT));
    // WM_GETFONT answers null when a control has had no font set, and the measuring and drawing
    // below need the same known font.
    if (!font) font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    {
        Canvas canvas(font);
        auto records = DrawInto(canvas);
        auto texts = canvas.Records("DrawTextW");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1].text, u"12");
        EXPECT_NE(texts[1].args[4] & DT_RIGHT, 0);  // a right-aligned column's whole text
        EXPECT_EQ(texts[1].args[0], Rect(LVIR_LABEL).right);  // no icon: from the column's left
    }
    // Column 1 is 48 pixels of room with an offset of 2: a text of exactly 46 pixels stays whole.
    Canvas probe(font);
    auto widthOf = [&](const std::u16string& s) {
        SIZE size{};
        ::GetTextExtentPoint32W(probe.c.dc, s.c_str(), static_cast<int>(s.size()), &size);
        return static_cast<int>(size.cx);
    };
    // Adds digits while the result is at most 46 pixels wide, so the text is as long as fits and
    // its exact width is known.
    std::u16string text = u"1";
    while (widthOf(text + u"1") <= 46) text += u"1";
    list->SetColumnWidth(1, widthOf(text) + 2 + 2);  // room = width - 2, offset 2
    list->SetItemText(0, 1, text.c_str());
    {
        Canvas canvas(font);
        DrawInto(canvas);
        auto texts = canvas.Records("DrawTextW");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1].text, text);
        EXPECT_NE(texts[1].args[4] & DT_RIGHT, 0);
    }
    // One pixel less than the exact fit. If the text is 42 pixels wide, a column of 46 leaves 46 -
    // 2 - 2 = 42 and keeps it whole, while 45 leaves 41 and forces the dots.
    list->SetColumnWidth(1, widthOf(text) + 2 + 2 - 1);
    {
        Canvas canvas(font);
        DrawInto(canvas);
        auto texts = canvas.Records("DrawTextW");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1].text.substr(texts[1].text.size() - 3), u"...");
        // DT_LEFT is 0 and cannot be tested as a bit, so left alignment shows as the absence of
        // the other two.
        EXPECT_EQ(texts[1].args[4] & (DT_RIGHT | DT_CENTER), 0);  // a shortened text is left-aligned
    }
}

TEST_F(ListCtrlExTest, TheFocusRectangleNeedsTheFocusStateAndTheControlsFocus) {
    Make(0);
    // The item keeps both states through the whole test, so only the control's own focus differs
    // between the two drawings.
    Select(LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(list->m_hWnd);
    HFONT font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    {
        Canvas canvas(font);
        DrawInto(canvas);
        // One rectangle for the row, not one for each cell.
        EXPECT_EQ(canvas.Records("DrawFocusRect").size(), 1u);
    }
    ::SetFocus(other.m_hWnd);
    Canvas canvas(font);
    DrawInto(canvas);
    EXPECT_THAT(canvas.Records("DrawFocusRect"), IsEmpty());
}

}  // namespace

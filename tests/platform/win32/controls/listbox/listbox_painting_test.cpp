// The list box painted on the screen through the window manager and the graphics: text rows,
// the highlighted selection, owner drawing with the list's font, the focus and the mouse.
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/listbox.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

// Shows real list boxes on the screen and compares captured pixels, scroll bar state and the
// messages their owner received. The owner's window procedure stores each WM_DRAWITEM in one
// shared record, which the fixture empties before and after a test. Tests change a list by
// message, let the queue run empty so that the pending painting is done, and then capture or read
// the record.
struct Owner {
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<HGDIOBJ> fonts;  // the font selected in each WM_DRAWITEM context
};

// A window procedure has no way to the fixture object, so the record lives in a static that both
// can reach.
Owner& TheOwner() {
    static Owner owner;
    return owner;
}

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // The structure is copied and the font read now, because the sender's data and the
        // context's selected objects count just while the message is handled.
        TheOwner().draws.push_back(*dis);
        TheOwner().fonts.push_back(GetCurrentObject(dis->hDC, OBJ_FONT));
        return TRUE;
    }
    if (msg == WM_MEASUREITEM) {
        // Fixes the row height of owner-drawn lists at 16, the value that the font test later
        // measures.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class ListBoxPaintingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Emptied before any window exists, so nothing from an earlier test is counted.
        TheOwner() = Owner{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.lpszClassName = u"QvListOwner";
        // A class background may be a system colour number plus one in place of a brush handle.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        ASSERT_NE(RegisterClassW(&wc), 0);
        owner = CreateWindowExW(0, u"QvListOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        TheOwner() = Owner{};
        PlatformTest::TearDown();
    }
    HWND Make(DWORD style) {
        // Every list asks for WS_VSCROLL; whether the bar then stays is up to the number of rows
        // and LBS_DISABLENOSCROLL.
        return CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 200, 200, owner,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr, nullptr);
    }
    HWND owner = nullptr;
};

// Pixels of a row's band that are not its background.
int InkIn(const qvtest::Image& img, int top, int bottom, int right, COLORREF background) {
    // The bottom and right limits are left out of the count, so bands of neighbouring rows do not
    // overlap.
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            if (img.At(x, y) != background) ++ink;
    return ink;
}

TEST_F(ListBoxPaintingTest, ThirtyRowsShowTheirTextAndTheSelectionHighlighted) {
    HWND lb = Make(0);
    for (int i = 0; i < 30; ++i) {
        // The letters start again after Z, so row 26 reads "Row A" like row 0.
        std::u16string text = u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    qvtest::PumpUntilIdle();
    // Asked from the list rather than assumed, as it depends on the font; it must be positive
    // because the image height is divided by it.
    int h = static_cast<int>(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(h, 0);
    qvtest::Image img = qvtest::CaptureWindow(lb, true);
    ASSERT_GT(img.width, 0);
    // Rounds down, so a row cut off at the bottom is not examined.
    int visible = img.height / h;
    COLORREF window = GetSysColor(COLOR_WINDOW);
    for (int row = 0; row < visible; ++row) {
        // Row 2 is selected and has another background, so it is checked on its own below.
        if (row == 2) continue;
        EXPECT_GT(InkIn(img, row * h, (row + 1) * h, 80, window), 10) << "row " << row;
        EXPECT_EQ(img.At(150, row * h + h / 2), window) << "row " << row;  // right of the text
    }
    // The selected row: the highlight, with text in the highlight text colour.
    EXPECT_EQ(img.At(150, 2 * h + h / 2), GetSysColor(COLOR_HIGHLIGHT));
    // Counts exact matches of the text colour; the low limit leaves room for glyph edges blended
    // with the highlight.
    int text = 0;
    for (int y = 2 * h; y < 3 * h; ++y)
        for (int x = 0; x < 80; ++x)
            if (img.At(x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT)) ++text;
    EXPECT_GT(text, 5);

    // More rows than fit: the vertical bar is shown with a page of the visible rows.
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    // The range ends at the last index, so 30 rows give 29 and not 30.
    EXPECT_EQ(si.nMax, 29);
    EXPECT_EQ(static_cast<int>(si.nPage), visible);
    EXPECT_TRUE(GetWindowLongPtrW(lb, GWL_STYLE) & WS_VSCROLL);
}

// The bar is drawn again only when what it shows changes: after every step the window must
// look as a full redraw of it (frame included) makes it look.
TEST_F(ListBoxPaintingTest, TheBarShowsWhatAFullRedrawShowsAsRowsComeAndGo) {
    HWND lb = Make(0);
    int step = 0;
    auto check = [&](const char* what) {
        qvtest::PumpUntilIdle();
        // Taken before the forced redraw, which would otherwise repair a stale bar and hide the
        // difference.
        qvtest::Image shown = qvtest::CaptureWindow(lb);
        // RDW_FRAME is needed because the bar belongs to the window's frame, not to its client
        // area.
        RedrawWindow(lb, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        qvtest::Image redrawn = qvtest::CaptureWindow(lb);
        ASSERT_EQ(shown.pixels, redrawn.pixels) << what << ", step " << step;
        ++step;
    };
    // Grows from a list that fits to one that does not, so the steps include the one at which the
    // bar appears.
    for (int i = 0; i < 120; ++i) {
        SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
        check("added");
    }
    // Covers a long jump, a move by a single row that shifts the thumb little or not at all, a
    // place near the end and the way back to the top.
    for (int top : {40, 41, 110, 0}) {
        SendMessageW(lb, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        check("scrolled");
    }
    EXPECT_TRUE(GetWindowLongPtrW(lb, GWL_STYLE) & WS_VSCROLL);
    // Shrinks the list to nothing, past the point where the bar has to go away again.
    while (SendMessageW(lb, LB_GETCOUNT, 0, 0) > 0) {
        SendMessageW(lb, LB_DELETESTRING, 0, 0);
        check("deleted");
    }
    EXPECT_FALSE(GetWindowLongPtrW(lb, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxPaintingTest, FewRowsHideTheBar) {
    HWND lb = Make(0);
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    // The list was created with WS_VSCROLL, so a missing bit shows that the control took the bar
    // away because one row fits.
    EXPECT_FALSE(GetWindowLongPtrW(lb, GWL_STYLE) & WS_VSCROLL);
    HWND kept = Make(LBS_DISABLENOSCROLL);
    SendMessageW(kept, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"one"));
    EXPECT_TRUE(GetWindowLongPtrW(kept, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxPaintingTest, OwnerDrawnRowsGetTheListsFontInTheirContext) {
    HWND lb = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    HFONT font = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    SendMessageW(lb, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (int i = 0; i < 3; ++i) SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
    // Setting the font and adding the rows leave their painting pending; it is done here in one
    // pass, hence three draws and not more.
    qvtest::PumpUntilIdle();
    ASSERT_EQ(TheOwner().draws.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TheOwner().draws[i].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(TheOwner().draws[i].itemID, i);
        EXPECT_EQ(TheOwner().fonts[i], font);
        // 16 is the owner's answer to WM_MEASUREITEM, not a height taken from the 14-unit font.
        EXPECT_EQ(TheOwner().draws[i].rcItem.bottom - TheOwner().draws[i].rcItem.top, 16);
    }
    // A focus change is drawn at once with ODA_FOCUS.
    TheOwner() = Owner{};
    // No messages are pumped after this, so the draw must have been sent before SetFocus returned.
    SetFocus(lb);
    ASSERT_FALSE(TheOwner().draws.empty());
    EXPECT_EQ(TheOwner().draws[0].itemAction, static_cast<UINT>(ODA_FOCUS));
    EXPECT_TRUE(TheOwner().draws[0].itemState & ODS_FOCUS);
    EXPECT_EQ(TheOwner().fonts[0], font);
    // The list goes first, since it still uses the font.
    DestroyWindow(lb);
    DeleteObject(font);
}

TEST_F(ListBoxPaintingTest, AClickTakesTheFocusAndTheCaptureUntilTheRelease) {
    HWND lb = Make(0);
    for (int i = 0; i < 5; ++i) SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
    // Puts the focus elsewhere, so that finding it on the list proves the click moved it.
    SetFocus(owner);
    // Sent straight to the list, with the point in its client coordinates; (5, 5) lies in the
    // first row.
    SendMessageW(lb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(GetCapture(), lb);
    SendMessageW(lb, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

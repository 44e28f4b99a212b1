// The dropped dialog's edges: cursors by the two flags, the resize drag with its outline on
// the screen, the top-edge move, a lost capture, the stored size, and typing passed on from its
// list and tree to the field.
#include <gtest/gtest.h>

#include "controls/combos/combo_fixture.h"
#include "controls/combos/drop_dialog_test_support.h"
#include "qvtest/screen_capture.h"
#include "win32/icons.h"
#include "win32/tree_view.h"

namespace {

using drop_dialog_test::SampleTags;
using drop_dialog_test::TagDialog;
using drop_dialog_test::TagField;

class DropDownDlgTest : public combo_test::ComboFixture {
protected:
    void SetUp() override {
        ComboFixture::SetUp();
        app.SetRegistryKey(u"QvLib Tests");
        names = SampleTags();
    }
    void TearDown() override {
        field.reset();
        Pump();
        EXPECT_FALSE(IsKillFocusDisabled());
        EXPECT_EQ(QvIsBrowserBeingActivated(), 0);
        ComboFixture::TearDown();
    }
    // A field at the top of the parent with its dialog dropped.
    HWND Drop(BOOL resize, BOOL move) {
        field = std::make_unique<TagField>(&names);
        field->resize = resize;
        field->move = move;
        EXPECT_TRUE(field->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 200, 41), &parent, 41));
        Pump();
        field->DropDialogDown();
        Pump();
        EXPECT_TRUE(field->IsDropDownDialogDown());
        return field->DialogWindow();
    }
    void MoveTo(POINT p) {
        qvtest::MovePointer(p.x, p.y);
        Pump();
    }
    static POINT RightEdge(const RECT& d) { return POINT{d.right - 1, (d.top + d.bottom) / 2}; }
    static POINT BottomEdge(const RECT& d) { return POINT{(d.left + d.right) / 2, d.bottom - 1}; }
    static POINT TopEdge(const RECT& d) { return POINT{(d.left + d.right) / 2, d.top}; }
    static POINT LeftEdge(const RECT& d) { return POINT{d.left, (d.top + d.bottom) / 2}; }
    static COLORREF Inverted(COLORREF c) { return c ^ RGB(255, 255, 255); }

    std::vector<CString> names;
    std::unique_ptr<TagField> field;
};

struct CursorCase {
    BOOL resize, move;
    LPCWSTR side, bottom, top;
};

TEST_F(DropDownDlgTest, TheEdgeCursorsFollowTheTwoFlags) {
    const CursorCase cases[] = {
        {TRUE, TRUE, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL},
        {TRUE, FALSE, IDC_SIZEWE, IDC_SIZENS, IDC_ARROW},
        {FALSE, TRUE, IDC_ARROW, IDC_ARROW, IDC_SIZEALL},
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.resize * 2 + c.move);
        HWND dlg = Drop(c.resize, c.move);
        const RECT d = WindowRect(dlg);
        EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(d.right - 1, d.top + 30)), HTBORDER);
        MoveTo(RightEdge(d));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.side));
        MoveTo(LeftEdge(d));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.side));
        MoveTo(BottomEdge(d));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.bottom));
        MoveTo(TopEdge(d));
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.top));
        MoveTo(POINT{d.left + 40, d.top + 40});
        field.reset();
        Pump();
    }
}

TEST_F(DropDownDlgTest, AResizeDragShowsItsOutlineStopsAtTheTemplatesWidthAndAppliesTheLastOutline) {
    HWND dlg = Drop(TRUE, FALSE);
    const RECT d = WindowRect(dlg);
    const int minWidth = d.right - d.left;
    const POINT start = RightEdge(d);
    const qvtest::Image before = qvtest::CaptureScreen();
    MoveTo(start);
    qvtest::ButtonDown();
    Pump();
    EXPECT_EQ(::GetCapture(), dlg);
    MoveTo(POINT{start.x + 60, start.y});
    // The outline follows on the screen; the dialog and what lies below are not repainted.
    qvtest::Image during = qvtest::CaptureScreen();
    EXPECT_EQ(during.At(start.x + 59, start.y), Inverted(before.At(start.x + 59, start.y)));
    EXPECT_EQ(during.At(start.x + 30, d.top), Inverted(before.At(start.x + 30, d.top)));
    EXPECT_EQ(WindowRect(dlg).right, d.right);
    EXPECT_FALSE(::GetUpdateRect(dlg, nullptr, FALSE));
    EXPECT_FALSE(::GetUpdateRect(parent.m_hWnd, nullptr, FALSE));
    // Inward beyond the template's width the outline stops at its last accepted place.
    MoveTo(POINT{start.x + 20, start.y});
    MoveTo(POINT{d.left + minWidth, start.y});
    MoveTo(POINT{d.left + 10, start.y});
    during = qvtest::CaptureScreen();
    EXPECT_EQ(during.At(start.x + 19, start.y), Inverted(before.At(start.x + 19, start.y)));
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(::GetCapture(), nullptr);
    const RECT after = WindowRect(dlg);
    EXPECT_EQ(after.right, start.x + 20);
    EXPECT_EQ(after.left, d.left);
    EXPECT_EQ(after.bottom, d.bottom);
    EXPECT_FALSE(field->Dialog()->IsDragging());
}

TEST_F(DropDownDlgTest, ABottomDragGrowsTheDialogAndALostCaptureEndsADragUnapplied) {
    HWND dlg = Drop(TRUE, FALSE);
    const RECT d = WindowRect(dlg);
    const POINT start = BottomEdge(d);
    MoveTo(start);
    qvtest::ButtonDown();
    Pump();
    MoveTo(POINT{start.x, start.y + 50});
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(WindowRect(dlg).bottom, start.y + 50);

    const qvtest::Image before = qvtest::CaptureScreen();
    const RECT grown = WindowRect(dlg);
    MoveTo(RightEdge(grown));
    qvtest::ButtonDown();
    Pump();
    MoveTo(POINT{grown.right + 40, RightEdge(grown).y});
    // Another window takes the capture: the outline goes, nothing is applied.
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(10, 300, 100, 320), &parent, 98));
    ::SetCapture(other.m_hWnd);
    Pump();
    EXPECT_FALSE(field->Dialog()->IsDragging());
    qvtest::Image now = qvtest::CaptureScreen();
    EXPECT_EQ(now.At(grown.right + 39, RightEdge(grown).y), before.At(grown.right + 39, RightEdge(grown).y));
    ::ReleaseCapture();
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(WindowRect(dlg).right, grown.right);
    other.DestroyWindow();
}

TEST_F(DropDownDlgTest, TheTopEdgeMovesTheDialogAndEachStepAcrossTheWorkAreaIsRefused) {
    HWND dlg = Drop(FALSE, TRUE);
    const RECT d = WindowRect(dlg);
    const POINT start = TopEdge(d);
    MoveTo(start);
    qvtest::ButtonDown();
    Pump();
    MoveTo(POINT{start.x + 30, start.y - 100});
    RECT r = WindowRect(dlg);
    EXPECT_EQ(r.top, d.top - 100);
    EXPECT_EQ(r.left, d.left + 30);
    EXPECT_EQ(r.bottom - r.top, d.bottom - d.top);
    // A step that would reach the work area's top (0) is refused; a smaller one from the last
    // accepted point still goes.
    MoveTo(POINT{start.x + 30, start.y - 100 - r.top});
    EXPECT_EQ(WindowRect(dlg).top, r.top);
    MoveTo(POINT{start.x + 30, start.y - 100 - (r.top - 1)});
    EXPECT_EQ(WindowRect(dlg).top, 1);
    qvtest::ButtonUp();
    Pump();
    // A side has no drag while only moving is allowed.
    const RECT moved = WindowRect(dlg);
    MoveTo(RightEdge(moved));
    qvtest::ButtonDown();
    Pump();
    MoveTo(POINT{moved.right + 50, RightEdge(moved).y});
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(WindowRect(dlg).right, moved.right);
}

TEST_F(DropDownDlgTest, TheProfileSizeIsRestoredWithinTheTemplatesSizeAndTheWorkArea) {
    HWND dlg = Drop(TRUE, TRUE);
    TagDialog* d = field->Dialog();
    const RECT k = WindowRect(field->m_hWnd);
    const RECT first = WindowRect(dlg);
    const int minW = first.right - first.left, minH = first.bottom - first.top;
    // Nothing stored: the size stays and the dialog is placed again.
    ::MoveWindow(dlg, 500, 500, minW, minH, FALSE);
    d->RestoreResizeSize(u"TagBrowser");
    RECT r = WindowRect(dlg);
    EXPECT_EQ(r.left, k.left);
    EXPECT_EQ(r.top, k.bottom);
    EXPECT_EQ(r.right - r.left, minW);

    CRect stored(0, 0, minW + 120, minH + 80);
    d->StoreResizeSize(u"TagBrowser", stored);
    EXPECT_EQ(app.GetProfileInt(u"TagBrowser", u"ResizeWidth", -1), static_cast<UINT>(minW + 120));
    d->RestoreResizeSize(u"TagBrowser");
    r = WindowRect(dlg);
    EXPECT_EQ(r.right - r.left, minW + 120);
    EXPECT_EQ(r.bottom - r.top, minH + 80);
    // A stored 0 gives the template's size, a huge one the work area's.
    app.WriteProfileInt(u"TagBrowser", u"ResizeWidth", 0);
    app.WriteProfileInt(u"TagBrowser", u"ResizeHeight", 0);
    d->RestoreResizeSize(u"TagBrowser");
    r = WindowRect(dlg);
    EXPECT_EQ(r.right - r.left, minW);
    EXPECT_EQ(r.bottom - r.top, minH);
    app.WriteProfileInt(u"TagBrowser", u"ResizeWidth", 100000);
    app.WriteProfileInt(u"TagBrowser", u"ResizeHeight", 100000);
    d->RestoreResizeSize(u"TagBrowser");
    r = WindowRect(dlg);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1280);
    EXPECT_LT(r.bottom, 994);  // cut within the work area
}

TEST_F(DropDownDlgTest, KeysTypedInTheListAndTreeGoToTheFieldButArrowsAndFunctionKeysDoNot) {
    HWND dlg = Drop(FALSE, FALSE);
    HWND edit = field->GetEditCtrl()->m_hWnd;
    HWND list = ::GetDlgItem(dlg, IDC_QV_DROPDOWN_LIST);
    EXPECT_EQ(::SendMessageW(dlg, WM_CHARTOITEM, MAKEWPARAM(u'p', 0), reinterpret_cast<LPARAM>(list)), -2);
    EXPECT_EQ(Text(edit), u"Pump_Run");
    EXPECT_EQ(::GetFocus(), edit);
    // A key that types nothing is the list's own.
    EXPECT_EQ(::SendMessageW(dlg, WM_CHARTOITEM, MAKEWPARAM(VK_BACK, 0), reinterpret_cast<LPARAM>(list)), -1);

    HWND tree = ::CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 80, 60, dlg,
                                  reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    ::SendMessageW(tree, WM_KEYDOWN, 'T', 0);
    Pump();
    EXPECT_EQ(Text(edit), u"Tank_Level");
    // As virtual-key codes Left, Up and F1 read as '%', '&' and 'p'; they type nothing.
    for (UINT vk : {VK_LEFT, VK_UP, VK_F1, VK_DELETE}) {
        ::SendMessageW(tree, WM_KEYDOWN, vk, 0);
        Pump();
        EXPECT_EQ(Text(edit), u"Tank_Level") << vk;
    }
    // With Shift held the layout's shifted character is typed.
    qvtest::KeyDown(VK_SHIFT);
    Pump();
    ::SendMessageW(tree, WM_KEYDOWN, 'P', 0);
    qvtest::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(Text(edit), u"Pump_Run");
}

}  // namespace

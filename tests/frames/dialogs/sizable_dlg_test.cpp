// The sizable dialog with the test as the user: the layout flags, the grip and the minimum
// size against drags on it, maximising, control layout switched off, and the placement texts
// stored, restored and refused.
#include "frames/dialogs/sizable_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/library.h"
#include "mfc/message_map.h"
#include "page_resources.h"
#include "qvtest/dialogs.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "support/cstring_print.h"
#include "support/platform_test.h"
#include "win32/window_regions.h"

namespace {

// Opens a small dialog from this script and resizes, drags and inspects it from a callback while
// DoModal is running. The script and g_rows describe the same controls, so their ids must be
// changed together. TestDlg hands the rows to the base class, and SizableDlgTest installs the
// script as resources before a dialog is created. The rows are shared by all the dialogs here, and
// opening one with layout on fills in their rectangles. Layout arithmetic and placement texts are
// tested apart, through static functions that need no window.
const char kScript[] = R"(
700 DIALOG 0, 0, 200, 120
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX
CAPTION "Sizable"
FONT 8, "MS Sans Serif"
BEGIN
    DEFPUSHBUTTON "OK", 1, 140, 100, 50, 14
    LTEXT "Half", 11, 10, 10, 60, 8
    EDITTEXT 12, 10, 30, 100, 40
    LTEXT "Fixed", 13, 10, 100, 40, 8
END
)";

using Layout = AF_CSizableDlg::AF_CControlLayout;

// Each row holds an id, the control's initial rectangle and its flags. The table is writable
// because the rectangles are read from the controls as the dialog opens. It is handed over as a
// bare pointer, so the row with id 0 marks its end. A row with flags 0 names a control that stays
// put.
Layout g_rows[] = {
    {1, CRect(), AF_CSizableDlg::MoveX | AF_CSizableDlg::MoveY},
    {11, CRect(), AF_CSizableDlg::MoveHalfX | AF_CSizableDlg::GrowHalfX},
    {12, CRect(), AF_CSizableDlg::GrowX | AF_CSizableDlg::GrowY},
    {99, CRect(1, 2, 3, 4), AF_CSizableDlg::MoveX},  // no such control: kept as it is
    {13, CRect(), 0},
    {0, CRect(), 0},
};

// Supplies the layout rows, makes two inherited members callable from the tests and records the
// first size query the dialog receives.
class TestDlg : public AF_CSizableDlg {
public:
    TestDlg() : AF_CSizableDlg(700, nullptr, FALSE) {}
    using AF_CSizableDlg::AllowControlLayout;
    using AF_CSizableDlg::RestoreWindowPos;
    // The answer to the first WM_GETMINMAXINFO only. Windows sends that message while the window
    // is still being created, before WM_INITDIALOG, so it shows the state before any minimum was
    // set.
    MINMAXINFO firstMinMax{};
    bool sawFirst = false;
    // Neither TRUE nor FALSE, so a callback that never ran fails the comparison in either case.
    BOOL restored = -1;

protected:
    Layout* GetControlLayoutTable() override { return g_rows; }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
        // The base class goes first, so that what is recorded is its answer and not the values the
        // message arrived with.
        AF_CSizableDlg::OnGetMinMaxInfo(info);
        if (!sawFirst && info) firstMinMax = *info;
        sawFirst = true;
    }
    DECLARE_MESSAGE_MAP()
};

// Message handlers are found through the map. Without this entry the base's handler would run
// directly and sawFirst would stay false.
BEGIN_MESSAGE_MAP(TestDlg, AF_CSizableDlg)
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class SizableDlgTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        // The application and its registry key come before any dialog, because placements are
        // stored in and read from this application's profile.
        app = std::make_unique<CWinApp>(u"SizableTest");
        app->SetRegistryKey(u"QvLib Tests");
        resources = std::make_unique<page_test::HostResources>(kScript);
        qvtest::TakeUnansweredModalLoops();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, with the resources removed while the
        // application still exists.
        resources.reset();
        app.reset();
        PlatformTest::TearDown();
    }
    INT_PTR Run(CDialog& dialog, std::function<void(HWND)> user) {
        qvtest::RespondToModalDialogs([&](HWND hwnd) {
            // Lets the messages left over from opening finish first, so that the callback sees the
            // dialog in its settled layout.
            qvtest::PumpUntilIdle();
            user(hwnd);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
        return result;
    }
    static CRect ChildRect(HWND dialog, int id) { return ChildRect(dialog, ::GetDlgItem(dialog, id)); }
    static CRect ChildRect(HWND dialog, HWND child) {
        CRect r;
        ::GetWindowRect(child, &r);
        // Only the upper-left corner is converted to client coordinates. The size is carried over,
        // since a move of origin does not change it.
        POINT tl{r.left, r.top};
        ::ScreenToClient(dialog, &tl);
        return CRect(tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height());
    }
    static CRect WindowRect(HWND hwnd) {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        return r;
    }
    static void Grow(HWND dialog, int dx, int dy) {
        // SWP_NOMOVE makes the two zeros irrelevant: the upper-left corner stays and the right and
        // bottom edges take the growth. The frame keeps its thickness, so the client area grows by
        // the same dx and dy.
        CRect r = WindowRect(dialog);
        ::SetWindowPos(dialog, nullptr, 0, 0, r.Width() + dx, r.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    }
    // The grip: the dialog's child scroll bar.
    static HWND Grip(HWND dialog) {
        // The grip is found by its window class, as the template gives it no id. The first scroll
        // bar is taken, so a script with a scroll bar of its own would make this ambiguous. Class
        // names ignore case, and so does the comparison.
        for (HWND h = ::GetWindow(dialog, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            WCHAR name[32] = {};
            ::GetClassNameW(h, name, 32);
            if (CString(name).CompareNoCase(u"ScrollBar") == 0) return h;
        }
        return nullptr;
    }
    // Presses on the grip's lower-right pixel and drags by (dx, dy).
    static void DragGrip(HWND dialog, int dx, int dy) {
        CRect g = WindowRect(Grip(dialog));
        // Queued before the press, because the press starts a sizing loop that takes its moves
        // from the gesture. The target is counted from the press point, so the drag covers exactly
        // (dx, dy).
        qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(g.right - 2 + dx, g.bottom - 2 + dy).Release());
        qvtest::MovePointer(g.right - 2, g.bottom - 2);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    }

    std::unique_ptr<CWinApp> app;
    std::unique_ptr<page_test::HostResources> resources;
};

TEST(SizableLayoutTest, FlagsMoveAndGrowTheInitialRectangle) {
    // 100 wide and 40 high. A move flag shifts both edges, a grow flag only the far one. For 0x06
    // with (-30, -10), the move in y turns 20..60 into 10..50 and the growth in x brings the right
    // edge from 110 to 80. For 0x10 with 101, half is 50 and the right edge goes to 160.
    const CRect r(10, 20, 110, 60);
    struct Case {
        UINT flags;
        int dx, dy;
        CRect expected;
    } cases[] = {
        {0x01, 100, 50, CRect(110, 20, 210, 60)},
        {0x02, 100, 50, CRect(10, 70, 110, 110)},
        {0x03, 100, 50, CRect(110, 70, 210, 110)},
        {0x04, 100, 50, CRect(10, 20, 210, 60)},
        {0x08, 100, 50, CRect(10, 20, 110, 110)},
        {0x0C, 100, 50, CRect(10, 20, 210, 110)},
        {0x10, 101, 0, CRect(10, 20, 160, 60)},
        {0x20, 101, 0, CRect(60, 20, 160, 60)},
        {0x20, -3, 0, CRect(9, 20, 109, 60)},  // the half rounds toward zero: -1
        {0x10, -3, 0, CRect(10, 20, 109, 60)},
        {0x06, -30, -10, CRect(10, 10, 80, 50)},
        {0x00, 100, 50, r},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AF_CSizableDlg::LayoutRect(r, c.flags, c.dx, c.dy), c.expected) << std::hex << c.flags << " " << c.dx;
}

TEST(SizablePlacementTextTest, TextsAreReadAsFiveNumbersOrRefused) {
    // A text holds the show command, then left, top, right and bottom. Blanks may stand before a
    // number but not before a comma, and anything after the fifth number is ignored. A negative
    // show command wraps to unsigned, so -1 becomes 0xFFFFFFFF, and a number too large for an int
    // is held at INT_MAX.
    struct Case {
        const char16_t* text;
        bool ok;
        UINT show;
        CRect rect;
    } cases[] = {
        {u"1,10,20,300,400", true, 1, CRect(10, 20, 300, 400)},
        {u"3, -1200, -30 , 5,6", false, 0, CRect()},  // a blank before the comma ends the reading
        {u"3, -1200, -30, 5, 6", true, 3, CRect(-1200, -30, 5, 6)},
        {u"1,10,20,300", false, 0, CRect()},
        {u"", false, 0, CRect()},
        {u"1;10;20;300;400", false, 0, CRect()},
        {u"1,10,20,300,400,junk", true, 1, CRect(10, 20, 300, 400)},
        {u"1,10,20,300,x", false, 0, CRect()},
        {u"-1,0,0,1,1", true, 0xFFFFFFFFu, CRect(0, 0, 1, 1)},
        {u"1,99999999999,0,1,1", true, 1, CRect(INT_MAX, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        UINT show = 0;
        CRect rect;
        EXPECT_EQ(AF_CSizableDlg::ParsePlacement(c.text, show, rect), c.ok ? TRUE : FALSE)
            << ::testing::PrintToString(CString(c.text));
        // After a refusal the outputs are not compared, so callers should not rely on them.
        if (!c.ok) continue;
        EXPECT_EQ(show, c.show) << ::testing::PrintToString(CString(c.text));
        EXPECT_EQ(rect, c.rect) << ::testing::PrintToString(CString(c.text));
    }
    // The writing side puts no blanks between the numbers, which keeps its output within what
    // ParsePlacement accepts.
    EXPECT_EQ(AF_CSizableDlg::FormatPlacement(1, CRect(-5, 6, 7, 8)), CString(u"1,-5,6,7,8"));
}

TEST_F(SizableDlgTest, ControlsFollowTheirFlagsFromTheInitialRectangles) {
    TestDlg dialog;
    Run(dialog, [&](HWND hwnd) {
        // Taken before the first resize, as the base for every comparison below.
        const CRect ok = ChildRect(hwnd, 1), half = ChildRect(hwnd, 11), edit = ChildRect(hwnd, 12),
                    fixed = ChildRect(hwnd, 13);
        EXPECT_EQ(g_rows[0].rect, ok);  // the rows hold the template's rectangles
        EXPECT_EQ(g_rows[3].rect, CRect(1, 2, 3, 4));
        // An odd width shows the rounding. Half of 101 is 50, so "Half" moves its left edge by 50
        // and its right edge by 50 + 50 = 100, while the full flags use all 101.
        Grow(hwnd, 101, 50);
        EXPECT_EQ(ChildRect(hwnd, 1), CRect(ok.left + 101, ok.top + 50, ok.right + 101, ok.bottom + 50));
        EXPECT_EQ(ChildRect(hwnd, 11), CRect(half.left + 50, half.top, half.right + 100, half.bottom));
        EXPECT_EQ(ChildRect(hwnd, 12), CRect(edit.left, edit.top, edit.right + 101, edit.bottom + 50));
        EXPECT_EQ(ChildRect(hwnd, 13), fixed);
        // Positions come from the initial rectangles each time: they never accumulate.
        Grow(hwnd, -101, -50);
        EXPECT_EQ(ChildRect(hwnd, 1), ok);
        EXPECT_EQ(ChildRect(hwnd, 12), edit);
        ::EndDialog(hwnd, IDOK);
    });
}

TEST_F(SizableDlgTest, TheGripSizesTheDialogButNeverBelowItsFirstSize) {
    TestDlg dialog;
    Run(dialog, [&](HWND hwnd) {
        EXPECT_TRUE(dialog.sawFirst);
        // Before initialisation the minimum tracking size is the default processing's.
        EXPECT_EQ(dialog.firstMinMax.ptMinTrackSize.x, ::GetSystemMetrics(SM_CXMINTRACK));
        HWND grip = Grip(hwnd);
        ASSERT_NE(grip, nullptr);
        // The high word holds the general window styles and the low word those of the control
        // class. Comparing the whole high word also shows that the grip is no tab stop.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(grip, GWL_STYLE)) & 0xFFFF0000u,
                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
        CRect client;
        ::GetClientRect(hwnd, &client);
        EXPECT_EQ(ChildRect(hwnd, grip).BottomRight(), client.BottomRight());
        // The grip is a triangle: its top row is empty, its bottom row lacks only the first pixel.
        HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
        // GetWindowRgn copies into a region that must already exist, hence the empty one made
        // above. COMPLEXREGION means that the shape is more than a single rectangle.
        ASSERT_EQ(::GetWindowRgn(grip, shape), COMPLEXREGION);
        const int w = ::GetSystemMetrics(SM_CXVSCROLL), h = ::GetSystemMetrics(SM_CYHSCROLL);
        EXPECT_FALSE(::PtInRegion(shape, w - 1, 0));
        EXPECT_TRUE(::PtInRegion(shape, w - 1, 1));
        EXPECT_TRUE(::PtInRegion(shape, 1, h - 1));
        EXPECT_FALSE(::PtInRegion(shape, 0, h - 1));
        ::DeleteObject(shape);
        // Above the triangle, the dialog answers the corner code for the grip's rectangle.
        CRect g = WindowRect(grip);
        // This point lies inside the grip's rectangle but outside its triangle, so the dialog
        // itself has to answer for it.
        EXPECT_EQ(::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(g.left + 1, g.top + 1)), HTBOTTOMRIGHT);
        const CRect first = WindowRect(hwnd);
        DragGrip(hwnd, 60, 40);
        EXPECT_EQ(WindowRect(hwnd), CRect(first.left, first.top, first.right + 60, first.bottom + 40));
        ::GetClientRect(hwnd, &client);
        EXPECT_EQ(ChildRect(hwnd, grip).BottomRight(), client.BottomRight());
        // The grooves show in the corner: along the bottom row, face, shadow, shadow, highlight.
        qvtest::Image shot = qvtest::CaptureWindow(hwnd, true);
        EXPECT_EQ(shot.At(client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(shot.At(client.right - 2, client.bottom - 1), ::GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(shot.At(client.right - 4, client.bottom - 1), ::GetSysColor(COLOR_3DHIGHLIGHT));
        // The same distance up the right-hand column as the highlight above is along the bottom
        // row: the grooves run diagonally.
        EXPECT_EQ(shot.At(client.right - 1, client.bottom - 4), ::GetSysColor(COLOR_3DHIGHLIGHT));
        // Far more than the 60 by 40 gained before, so the drag would end well below the first
        // size if nothing held it.
        DragGrip(hwnd, -200, -200);
        EXPECT_EQ(WindowRect(hwnd), first);  // held at the size it opened with
        ::EndDialog(hwnd, IDOK);
    });
}

TEST_F(SizableDlgTest, AMaximisedDialogHidesItsGripAndRestoringShowsItInTheCorner) {
    TestDlg dialog;
    Run(dialog, [&](HWND hwnd) {
        // One handle serves the whole test, as maximising hides the grip window and does not
        // destroy it.
        HWND grip = Grip(hwnd);
        ::ShowWindow(hwnd, SW_MAXIMIZE);
        EXPECT_FALSE(::IsWindowVisible(grip));
        ::ShowWindow(hwnd, SW_RESTORE);
        EXPECT_TRUE(::IsWindowVisible(grip));
        CRect client;
        ::GetClientRect(hwnd, &client);
        EXPECT_EQ(ChildRect(hwnd, grip).BottomRight(), client.BottomRight());
        ::EndDialog(hwnd, IDOK);
    });
}

TEST_F(SizableDlgTest, TheGripNeverKeepsTheFocusAndAnswersTheMirroredCorner) {
    AF_CResizeMarker unmade;
    // A marker without a window contains no point, and creating one without a parent fails with a
    // plain false.
    EXPECT_FALSE(unmade.PtInRect(CPoint(0, 0)));
    EXPECT_FALSE(unmade.Create(nullptr));
    TestDlg dialog;
    Run(dialog, [&](HWND hwnd) {
        HWND grip = Grip(hwnd);
        HWND edit = ::GetDlgItem(hwnd, 12);
        ::SetFocus(edit);
        ::SetFocus(grip);
        // The grip passes the focus back to the control that had it, so a click on it does not
        // interrupt typing.
        EXPECT_EQ(::GetFocus(), edit);
        EXPECT_EQ(::SendMessageW(grip, WM_GETDLGCODE, 0, 0), 0);
        CRect g = WindowRect(grip);
        const LPARAM at = MAKELPARAM(g.right - 2, g.bottom - 2);
        EXPECT_EQ(::SendMessageW(grip, WM_NCHITTEST, 0, at), HTBOTTOMRIGHT);
        ::SetWindowLongPtrW(grip, GWL_EXSTYLE, ::GetWindowLongPtrW(grip, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        // The same screen point now answers the left corner: with right-to-left layout the grip
        // stands for the corner on the other side.
        EXPECT_EQ(::SendMessageW(grip, WM_NCHITTEST, 0, at), HTBOTTOMLEFT);
        // With the grip switched off the dialog answers as any other.
        dialog.EnableSizer(false);
        EXPECT_NE(::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(g.left + 1, g.top + 1)), HTBOTTOMRIGHT);
        ::EndDialog(hwnd, IDOK);
    });
}

TEST_F(SizableDlgTest, WithControlLayoutOffNothingFollowsAndNoMinimumIsSet) {
    TestDlg dialog;
    // Switched off before the dialog opens, so it already applies during initialisation.
    dialog.AllowControlLayout(false);
    Run(dialog, [&](HWND hwnd) {
        const CRect ok = ChildRect(hwnd, 1);
        HWND grip = Grip(hwnd);
        const CRect gripBefore = ChildRect(hwnd, grip);
        Grow(hwnd, 80, 30);
        EXPECT_EQ(ChildRect(hwnd, 1), ok);
        EXPECT_EQ(ChildRect(hwnd, grip), gripBefore);
        MINMAXINFO info{};
        // A value no real minimum would have. With layout on it would be replaced by the opening
        // size, so finding 7 again shows that the handler left it alone.
        info.ptMinTrackSize = POINT{7, 7};
        ::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 7);
        ::EndDialog(hwnd, IDOK);
    });
}

TEST_F(SizableDlgTest, APlacementIsStoredOnCloseAndRestoredOnOpenOnlyUnderAName) {
    // Declared outside the blocks because the second dialog is compared with where the first one
    // was closed.
    CRect closed;
    {
        TestDlg dialog;
        dialog.EnableRestoreRect(u"Dialogs", u"Sizable");
        Run(dialog, [&](HWND hwnd) {
            ::SetWindowPos(hwnd, nullptr, 40, 50, 400, 300, SWP_NOZORDER);
            closed = WindowRect(hwnd);
            ::EndDialog(hwnd, IDOK);
        });
    }
    // The text holds edges, not sizes: 40 + 400 gives 440 and 50 + 300 gives 350. The leading 1 is
    // the show command for a normal window.
    EXPECT_EQ(app->GetProfileString(u"Dialogs", u"Sizable"), CString(u"1,40,50,440,350"));
    {
        TestDlg dialog;
        dialog.EnableRestoreRect(u"Dialogs", u"Sizable");
        Run(dialog, [&](HWND hwnd) {
            // The placement is already in force when the callback starts, so restoring belongs to
            // opening the dialog.
            EXPECT_EQ(WindowRect(hwnd), closed);
            ::ShowWindow(hwnd, SW_MINIMIZE);
            ::EndDialog(hwnd, IDOK);
        });
    }
    EXPECT_EQ(app->GetProfileString(u"Dialogs", u"Sizable"), CString(u"1,40,50,440,350"));  // minimised: shown normal
    // A dialog without a name neither stores nor restores (unnamed dialogs would share one).
    TestDlg unnamed;
    Run(unnamed, [&](HWND hwnd) {
        EXPECT_NE(WindowRect(hwnd), closed);
        ::SetWindowPos(hwnd, nullptr, 0, 0, 333, 222, SWP_NOZORDER);
        ::EndDialog(hwnd, IDOK);
    });
    EXPECT_EQ(app->GetProfileString(u"", u""), CString());
}

TEST_F(SizableDlgTest, PlacementsAreKeptWhenTheyReachTheWorkAreaOfTheirMonitor) {
    // A second monitor left of the primary one, at negative coordinates.
    qvtest::SetMonitors({{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 994}, true},
                         {RECT{-1024, 0, 0, 768}, RECT{-1024, 0, 0, 738}, false}});
    struct Case {
        const char16_t* text;
        BOOL restored;
    } cases[] = {
        {u"1,-900,100,-500,400", TRUE},  // on the left monitor
        {u"1,100,100,500,400", TRUE},
        {u"1,100,100,500", FALSE},         // four numbers
        {u"1,-900,100,-1024,400", FALSE},  // right edge at the work area's left edge
        {u"1,1280,100,1500,400", FALSE},   // beyond the primary's right
        {u"garbage", FALSE},
        {u"", FALSE},
    };
    for (const Case& c : cases) {
        // Written before the dialog exists, since RestoreWindowPos reads the text from the profile
        // under the same section and entry.
        app->WriteProfileString(u"Dialogs", u"Probe", c.text);
        TestDlg dialog;
        dialog.EnableRestoreRect(u"Dialogs", u"Probe");
        dialog.EnableStoreRect(FALSE);  // restore by hand below, store nothing
        Run(dialog, [&](HWND hwnd) {
            // A refused text must leave the window exactly where it was, so the position is taken
            // before the attempt.
            const CRect before = WindowRect(hwnd);
            dialog.restored = dialog.RestoreWindowPos();
            if (!dialog.restored) {
                EXPECT_EQ(WindowRect(hwnd), before);
            }
            ::EndDialog(hwnd, IDOK);
        });
        EXPECT_EQ(dialog.restored, c.restored) << ::testing::PrintToString(CString(c.text));
    }
}

}  // namespace

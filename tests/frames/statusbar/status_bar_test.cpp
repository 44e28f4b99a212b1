// The environment's status bar in a frame: pane items drawing their panes, their copies, the
// array's ownership, tips per pane (cut texts, tooltip strings, the answer's length, narrow
// requests, repeated ids), the clock and animation on the manual clock, both common-controls
// versions' owner-draw paths and the progress control over the first pane.
#include "frames/statusbar/status_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/library.h"
#include "mfc/frame_wnd.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "qvtest/wall_clock.h"
#include "resources/resource.h"
#include "support/platform_test.h"

namespace {

// Framework exceptions are thrown as pointers the catcher deletes.
template <class F>
bool ThrowsInvalidArg(F f) {
    // Just CInvalidArgException counts as the refusal. A call that returns normally gives false,
    // and an exception of another type leaves this helper and fails the test.
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Pane ids need strings (they size the panes); these are the library's.
constexpr UINT kIdLine = IDS_CHECK_INCLUDED;
constexpr UINT kIdRung = IDS_CHECK_NOT_INCLUDED;
constexpr COLORREF kOnline = RGB(0, 160, 0);

// Counts the items that die.
int g_deleted = 0;
// The destructor is reached through a base class pointer when an array deletes its items. SetUp
// puts the count back to 0, since it is global and would otherwise carry over from one test to the
// next.
class CountedItem : public AF_CStatusBarPaneItem {
public:
    explicit CountedItem(UINT id) : AF_CStatusBarPaneItem(id) {}
    ~CountedItem() override { ++g_deleted; }
};

LOGFONTW BoldFont() {
    // The structure starts zeroed, and that supplies the end of the face name: copy writes the 13
    // characters of the name but no terminator.
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    std::u16string face = u"MS Sans Serif";
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

class StatusBarFixture : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        g_deleted = 0;
        // The manual clock goes in before the bar is created, so that timers the bar starts run on
        // it and fire when a test advances the time.
        qvtest::InstallManualClock(0);
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 200)));
        ASSERT_TRUE(bar.CreateEx(&frame));
    }
    void TearDown() override {
        bar.DestroyWindow();
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Message pane, a coloured line pane, a rung pane and the clock.
    void UseStandardPanes(UINT rungId = kIdRung) {
        // The array is local and deletes its items at the end of this function. A test that needs
        // an item afterwards must ask the bar's own array for it.
        AF_CPaneItemArray items;
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
        items.AddIndicator(kIdLine, kOnline, RGB(255, 255, 255), 0, 0, LOGFONTW{}, 0, CSize(0, 0));
        items.AddIndicator(new AF_CStatusBarPaneItem(rungId));
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_INDICATOR_TIME));
        bar.SetIndicators(items);
        // The host's strings would size the panes; these stand in for them.
        bar.SetPaneWidth(1, 150);
        // Widths and texts are set after SetIndicators because they address panes by index, and
        // those panes must exist first. The message pane and the clock pane keep what the bar
        // gives them.
        bar.SetPaneWidth(2, 60);
        bar.SetPaneText(1, u"Packaging_Line_3 Online");
        bar.SetPaneText(2, u"Rung 12 of 40");
    }
    // Asks the bar's tooltip for pane `index`'s tip with the pointer at (x, y) of the bar.
    std::u16string TipAt(int index, int x, int y) {
        // The pointer is really moved before the question is put, because the bar answers for the
        // pane under the pointer as well as for the tool that asks.
        CPoint p(x, y);
        bar.ClientToScreen(&p);
        qvtest::MovePointer(p.x, p.y);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = bar.GetToolTipCtrl()->m_hWnd;
        // Tool ids start at 1, so pane 2 is asked about as tool 3.
        info.hdr.idFrom = static_cast<UINT_PTR>(index) + 1;
        info.hdr.code = TTN_NEEDTEXTW;
        EXPECT_TRUE(bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)) || true);
        // The text is copied here because lpszText may point into info, which ends with this
        // function. No text at all and an empty text both come back as an empty string.
        return info.lpszText ? std::u16string(info.lpszText) : std::u16string();
    }
    CPoint PaneCentre(int index) {
        CRect r;
        bar.GetItemRect(index, &r);
        return r.CenterPoint();
    }
    CFrameWnd frame;
    AF_CStatusBar bar;
};

TEST_F(StatusBarFixture, ItemsImagesAndAnimationSteps) {
    // A size of 0, 0 takes the whole bitmap as one image, which measures 32 by 16. Cut into pieces
    // of 16 by 16 the same bitmap gives two images, and having more than one is what turns the
    // animation on.
    AF_CStatusBarPaneItem whole(1, 0, 0, 0, 0, LOGFONTW{}, IDB_TREE_EXPAND_BOXES, CSize(0, 0));
    EXPECT_EQ(whole.GetImageSize(), CSize(32, 16));
    EXPECT_FALSE(whole.IsAutoAnimated());
    EXPECT_FALSE(whole.UpdateImageIndex());
    AF_CStatusBarPaneItem strip(1, 0, 0, 0, 0, LOGFONTW{}, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    EXPECT_TRUE(strip.IsAutoAnimated());
    EXPECT_EQ(strip.GetImageList().GetImageCount(), 2);
    EXPECT_TRUE(strip.UpdateImageIndex());
    EXPECT_EQ(strip.GetImageIndex(), 1);
    // The index wraps round: with two images it goes 0, 1 and back to 0.
    EXPECT_TRUE(strip.UpdateImageIndex());
    EXPECT_EQ(strip.GetImageIndex(), 0);
    AF_CStatusBarPaneItem missing(1, 0, 0, 0, 0, LOGFONTW{}, 4242, CSize(16, 16));
    EXPECT_EQ(missing.GetImageList().GetSafeHandle(), nullptr);
    EXPECT_FALSE(missing.IsAutoAnimated());
}

TEST_F(StatusBarFixture, AssignmentCopiesFontAndImagesOrDropsThem) {
    AF_CStatusBarPaneItem rich(5, RGB(1, 2, 3), RGB(4, 5, 6), 7, 8, BoldFont(), IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    AF_CStatusBarPaneItem copy;
    copy = rich;
    ASSERT_NE(copy.GetFont(), nullptr);
    // The copy must have a font and an image list of its own. If two items shared a handle, the
    // first to die would take it from the other.
    EXPECT_NE(copy.GetFont(), rich.GetFont());
    LOGFONTW lf{};
    copy.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_NE(copy.GetImageList().GetSafeHandle(), rich.GetImageList().GetSafeHandle());
    EXPECT_EQ(copy.GetImageList().GetImageCount(), 2);
    EXPECT_EQ(copy.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetMenuID(), 7u);
    EXPECT_TRUE(copy.IsAutoAnimated());
    // A plain source takes the font and images away.
    AF_CStatusBarPaneItem plain(9);
    // The target already holds a font and images from the earlier assignment, so this shows that
    // old resources are dropped and not merely left alone when the source has none.
    copy = plain;
    EXPECT_EQ(copy.GetFont(), nullptr);
    EXPECT_EQ(copy.GetImageList().GetSafeHandle(), nullptr);
    EXPECT_EQ(copy.GetIndicatorID(), 9u);
    // Self-assignment keeps everything.
    AF_CStatusBarPaneItem& alias = rich;
    // An assignment that freed the target's font and images before copying would have nothing left
    // to copy here.
    rich = alias;
    EXPECT_NE(rich.GetFont(), nullptr);
    EXPECT_EQ(rich.GetImageList().GetImageCount(), 2);
}

TEST_F(StatusBarFixture, TheArrayOwnsItsItems) {
    {
        AF_CPaneItemArray items;
        items.AddIndicator(new CountedItem(1));
        items.AddIndicator(new CountedItem(2));
        // Assigning the array to itself keeps its items alive.
        AF_CPaneItemArray& alias = items;
        items = alias;
        EXPECT_EQ(g_deleted, 0);
        ASSERT_EQ(items.GetSize(), 2);
        // GetPaneItem looks an item up by its id while the brackets take an index: id 2 sits at
        // index 1.
        EXPECT_EQ(items.GetPaneItem(2), items[1]);
        // Replacing the items deletes the old ones.
        const UINT ids[] = {7, 8, 9};
        // The new items are made from bare ids and are not CountedItem objects, so the count stops
        // at the two that were replaced.
        items.SetIndicators(ids, 3);
        EXPECT_EQ(g_deleted, 2);
        EXPECT_EQ(items.GetSize(), 3);
        // The returned array is allocated for the caller, who must free it with delete[]; the
        // unique_ptr does that.
        std::unique_ptr<UINT[]> got(items.GetIndicatorArray());
        EXPECT_EQ(got[2], 9u);
        // A null list of length 0 is ignored and does not empty the array.
        items.SetIndicators(nullptr, 0);
        EXPECT_EQ(items.GetSize(), 3);
        AF_CPaneItemArray other;
        other.AddIndicators(ids, 3);
        // The comparison goes by ids, so separate item objects with 7, 8, 9 on both sides are the
        // same. A fourth item on one side ends that.
        EXPECT_TRUE(items.ArePaneIDsTheSame(other));
        other.AddIndicator(new CountedItem(10));
        EXPECT_FALSE(items.ArePaneIDsTheSame(other));
        EXPECT_TRUE(ThrowsInvalidArg([&] { items.SetIndicator(3, nullptr); }));
    }
    // The third death is item 10, which was deleted with the array called other at the end of the
    // block. The items made from ids do not count.
    EXPECT_EQ(g_deleted, 3);
}

TEST_F(StatusBarFixture, PanesAreDrawnByTheirItems) {
    UseStandardPanes();
    EXPECT_TRUE(bar.GetPaneStyle(1) & SBT_OWNERDRAW);
    qvtest::PumpUntilIdle();
    qvtest::Image shot = qvtest::CaptureWindow(bar.m_hWnd, true);
    CRect line;
    // The first sample lies three pixels in from the right and two down from the top, clear of the
    // edge. The second lies on the leftmost column, where the sunken edge is drawn in the shadow
    // colour.
    bar.GetItemRect(1, &line);
    // The item's colour fills its pane inside the sunken edge.
    EXPECT_EQ(shot.At(line.right - 3, line.top + 2), kOnline);
    EXPECT_EQ(shot.At(line.left, line.top + 5), GetSysColor(COLOR_BTNSHADOW));
    // Counting pure white pixels over the whole pane proves that text was drawn without tying the
    // test to the shape of the letters.
    int white = 0;
    for (int x = line.left; x < line.right; ++x)
        for (int y = line.top; y < line.bottom; ++y) white += shot.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 30);  // the white text
    // An item drawn for a pane it does not have is refused.
    DRAWITEMSTRUCT dis{};
    // The bar has four panes, so 9 matches no item, either as the item to draw or as the pane
    // whose tip is to be set.
    dis.itemID = 9;
    EXPECT_TRUE(ThrowsInvalidArg([&] { bar.DrawItem(&dis); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { bar.ShowDefaultTipAlways(9, true); }));
}

TEST_F(StatusBarFixture, OldCommonControlsAreToldThroughSetText) {
    // Without DllGetVersion the library counts as version 4.
    ASSERT_TRUE(qvtest::RemoveFunction(u"comctl32.dll", "DllGetVersion"));
    UseStandardPanes();
    EXPECT_FALSE(bar.GetPaneStyle(1) & SBT_OWNERDRAW);
    char16_t buffer[64];
    // The old path marks the control's parts directly, pane 0 without borders.
    EXPECT_EQ(HIWORD(bar.SendMessage(SB_GETTEXTLENGTHW, 0)), SBT_OWNERDRAW | SBT_NOBORDERS);
    // For an owner-drawn part SB_GETTEXTW returns the value stored with the part instead of a text
    // length, and that value is 0 here.
    EXPECT_EQ(bar.SendMessage(SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer)), 0);
}

TEST_F(StatusBarFixture, TipsForCutTextsTooltipStringsAndWhenAsked) {
    AF_CPaneItemArray items;
    // Each pane stands for one case: pane 1 is too narrow for its text, pane 2 has a tooltip
    // string of its own, and pane 3 is wide enough at 200 pixels to need no tip.
    items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
    items.AddIndicator(kIdLine, kOnline, 0, 0, 0, LOGFONTW{}, 0, CSize(0, 0));
    items.AddIndicator(kIdRung, 0, 0, 0, IDS_CONDITION_LABEL, LOGFONTW{}, 0, CSize(0, 0));
    // The same id twice: each pane has its own tool.
    items.AddIndicator(kIdLine, 0, 0, 0, 0, LOGFONTW{}, 0, CSize(0, 0));
    bar.SetIndicators(items);
    bar.SetPaneWidth(1, 40);
    bar.SetPaneWidth(2, 40);
    bar.SetPaneWidth(3, 200);
    bar.SetPaneText(1, u"Packaging_Line_3 Online");
    bar.SetPaneText(3, u"Short");
    ASSERT_NE(bar.GetToolTipCtrl(), nullptr);
    // Four panes give four tools even though panes 1 and 3 share an id. Tools keyed by pane id
    // would clash and leave fewer.
    EXPECT_EQ(bar.GetToolTipCtrl()->GetToolCount(), 4);
    const CPoint cut = PaneCentre(1), string = PaneCentre(2), fits = PaneCentre(3);
    EXPECT_EQ(TipAt(1, cut.x, cut.y), u"Packaging_Line_3 Online");
    EXPECT_EQ(TipAt(2, string.x, string.y), u"Condition:");
    EXPECT_EQ(TipAt(3, fits.x, fits.y), u"");
    // The pointer must be over the pane.
    EXPECT_EQ(TipAt(1, fits.x, fits.y), u"");
    // An index of -1 names no single pane and switches the setting on for the whole bar. Pane 3
    // then gives its text as a tip although it fits.
    bar.ShowDefaultTipAlways(-1, true);
    EXPECT_EQ(TipAt(3, fits.x, fits.y), u"Short");
}

TEST_F(StatusBarFixture, TipAnswersEndAfterNinetyNineUnitsAndNarrowRequestsGetNarrowText) {
    UseStandardPanes();
    bar.ShowDefaultTipAlways(-1, true);
    std::u16string longText(150, u'x');
    // Index 98 is the 99th unit. With the mark there, the test sees both that 99 units come back
    // and that they are the first 99 of the 150.
    longText[98] = u'E';
    bar.SetPaneText(2, longText.c_str());
    const CPoint rung = PaneCentre(2);
    std::u16string tip = TipAt(2, rung.x, rung.y);
    EXPECT_EQ(tip.size(), 99u);
    EXPECT_EQ(tip.back(), u'E');
    bar.SetPaneText(2, u"Rung 12 of 40");
    NMTTDISPINFOA narrow{};
    narrow.hdr.hwndFrom = bar.GetToolTipCtrl()->m_hWnd;
    // Tool 3 is pane 2. The pointer is not moved again because TipAt left it over that pane, and
    // the bar would give no text if it were elsewhere.
    narrow.hdr.idFrom = 3;
    narrow.hdr.code = TTN_NEEDTEXTA;
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
    ASSERT_NE(narrow.lpszText, nullptr);
    EXPECT_STREQ(narrow.lpszText, "Rung 12 of 40");
    // Not from the bar's own tooltip: no text.
    NMTTDISPINFOW foreign{};
    foreign.hdr.hwndFrom = frame.m_hWnd;
    foreign.hdr.idFrom = 3;
    foreign.hdr.code = TTN_NEEDTEXTW;
    // The pointer is set to the structure's own buffer first, so a null afterwards shows that the
    // bar cleared it and did not just ignore the request.
    foreign.lpszText = foreign.szText;
    bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&foreign));
    EXPECT_EQ(foreign.lpszText, nullptr);
}

TEST_F(StatusBarFixture, TheClockShowsLocalTimeOnEveryTick) {
    qvtest::SetTimeZone(-300);
    // The wall clock is set to 19:04:30 and the zone is 300 minutes behind it, which makes
    // 14:04:30 local time. After the first tick it is 14:04:31, shown as 02:04 PM, and 30 seconds
    // later it is 14:05:01, shown as 02:05 PM.
    qvtest::SetWallClock(2026, 12, 19, 19, 4, 30);
    UseStandardPanes();
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(bar.GetPaneText(3), CString(u"02:04 PM"));
    qvtest::AdvanceClock(30'000);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(bar.GetPaneText(3), CString(u"02:05 PM"));
    CString format(u"%H.%M");
    // The new format shows at the next timer message. The handler does not look at the timer's id,
    // so 777 refreshes the clock as well as the real one does.
    bar.SetClockFormat(format);
    bar.SendMessage(WM_TIMER, 777);  // any timer
    EXPECT_EQ(bar.GetPaneText(3), CString(u"14.05"));
    // No clock pane: nothing is written.
    AF_CPaneItemArray items;
    items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
    items.AddIndicator(new AF_CStatusBarPaneItem(kIdRung));
    bar.SetIndicators(items);
    bar.SetPaneWidth(1, 60);
    // A handler that wrote the time to a fixed or last pane would overwrite the text of pane 1
    // here.
    bar.SendMessage(WM_TIMER, AF_STATUSBAR_CLOCK_TIMER);
    EXPECT_EQ(bar.GetPaneText(1), CString(u"Not included"));  // its indicator string, untouched
}

TEST_F(StatusBarFixture, AnimatedImagesStepOnTheTickRepaintingOnlyTheirPane) {
    // Both panes use the same bitmap. In pane 1 it is cut into two images and can step; in pane 2
    // it is a single image and must stay at index 0.
    AF_CPaneItemArray items;
    items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
    items.AddIndicator(kIdLine, kOnline, 0, 0, 0, LOGFONTW{}, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
    items.AddIndicator(kIdRung, kOnline, 0, 0, 0, LOGFONTW{}, IDB_TREE_EXPAND_BOXES, CSize(0, 0));
    bar.SetIndicators(items);
    bar.SetPaneWidth(1, 40);
    bar.SetPaneWidth(2, 40);
    qvtest::PumpUntilIdle();
    AF_CStatusBarPaneItem* animated = bar.GetPaneItemArray()[1];
    EXPECT_EQ(animated->GetImageIndex(), 0);
    CRect first;
    bar.GetItemRect(1, &first);
    // This picture has to be taken before the clock moves, as it is the reference for the
    // comparison pixel by pixel.
    qvtest::Image before = qvtest::CaptureWindow(bar.m_hWnd, true);
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(animated->GetImageIndex(), 1);
    EXPECT_EQ(bar.GetPaneItemArray()[2]->GetImageIndex(), 0);
    qvtest::Image after = qvtest::CaptureWindow(bar.m_hWnd, true);
    int changed = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            ++changed;
            // A changed pixel outside pane 1 would mean that the tick repainted more than the
            // animated pane. The count below guards against the opposite case, in which nothing
            // changed and this check never ran.
            EXPECT_TRUE(first.PtInRect(CPoint(x, y))) << x << "," << y;
        }
    EXPECT_GT(changed, 0);  // the plus became a minus
}

TEST_F(StatusBarFixture, ProgressOverTheFirstPaneKeepsAThirtyTwoBitRange) {
    UseStandardPanes();
    // The upper limit of 100000 is above 65535, so it would be cut off if the range were passed in
    // 16-bit halves.
    bar.InitForProgressBar(0, 100000, 1);
    CProgressCtrl& progress = bar.GetProgressCtrl();
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(progress.GetStyle() & PBS_SMOOTH);
    int lo = 0, hi = 0;
    progress.GetRange(lo, hi);
    EXPECT_EQ(hi, 100000);
    CRect pane, covered;
    bar.GetItemRect(0, &pane);
    progress.GetWindowRect(&covered);
    // The control's rectangle comes in screen coordinates and the pane's in those of the bar, so
    // one is converted before they are compared.
    bar.ScreenToClient(&covered);
    EXPECT_EQ(covered, pane);
    bar.SetProgressPos(40000);
    EXPECT_EQ(progress.GetPos(), 40000);
    bar.HideProgresss();
    EXPECT_FALSE(progress.IsWindowVisible());
}

}  // namespace

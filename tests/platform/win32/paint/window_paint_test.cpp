// Update regions, WM_PAINT bookkeeping, child invalidation rules, visible areas, scrolling.
#include <algorithm>

#include "win32/detail/caret_state.h"
#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/rect_set.h"
#include "win32/gdi_objects.h"
#include "win32/regions.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;
using win32::detail::RectSet;

// Checks the rectangle arithmetic behind painting and then the update regions built on it, mostly
// through bookkeeping calls rather than pixels. RectSet is compared with areas worked out by hand
// and with region results computed another way. The PaintTest fixture gives its tests a clean 200
// x 100 popup and an empty message log; a test invalidates, then reads the bounds with
// GetUpdateRect or the exact rectangles with BeginPaintBookkeeping. The popup has no border and
// sits at 0,0, so its client and screen coordinates agree.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Joins the rectangles before measuring, so overlapping ones are counted once: the same 10 x 10
// square given twice still yields 100.
long long AreaOf(const std::vector<RECT>& rects) {
    RectSet s;
    for (const RECT& r : rects) s.Union(r);
    return s.Area();
}

TEST(RectSetTest, OperationsKeepAnExactArea) {
    RectSet s(RECT{0, 0, 10, 10});
    s.Union(RECT{5, 5, 15, 15});
    // 100 + 100 less the 5 x 5 overlap counted twice is 175.
    EXPECT_EQ(s.Area(), 175);
    EXPECT_TRUE(Same(s.Bounds(), RECT{0, 0, 15, 15}));
    // Cuts a 6 x 6 hole wholly inside the first square, so exactly 36 goes.
    s.Subtract(RECT{2, 2, 8, 8});
    EXPECT_EQ(s.Area(), 175 - 36);
    EXPECT_FALSE(s.Contains(POINT{3, 3}));
    EXPECT_TRUE(s.Contains(POINT{12, 12}));
    // Drops what the second square added, leaving the first square with its hole: 64.
    s.Intersect(RECT{0, 0, 10, 10});
    EXPECT_EQ(s.Area(), 100 - 36);
    s.Offset(100, 0);
    EXPECT_TRUE(s.Contains(POINT{101, 1}));
    RectSet other(RECT{100, 0, 101, 1});
    s.Intersect(other);
    EXPECT_EQ(s.Area(), 1);
    s.Subtract(RECT{0, 0, 1000, 1000});
    EXPECT_TRUE(s.Empty());
    EXPECT_TRUE(Same(s.Bounds(), RECT{0, 0, 0, 0}));
    s.Union(RECT{5, 5, 5, 9});  // empty rectangles add nothing
    EXPECT_TRUE(s.Empty());
}

TEST(RectSetTest, ManyRectanglesAtOnceMakeTheSameAreaAsOneAtATime) {
    // Overlapping, touching, nested, empty and out-of-order rectangles, as children lie.
    std::vector<RECT> rects;
    // The fixed seed gives the same rectangles on each run, and unsigned overflow wraps by
    // definition.
    unsigned seed = 7;
    // Takes the high half of the state, as the low bits of such a generator repeat quickly. The
    // result lies in 0 to n - 1, so n must not be zero.
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<LONG>((seed >> 16) % static_cast<unsigned>(n));
    };
    for (int i = 0; i < 300; ++i) {
        LONG x = next(200), y = next(200);
        // A width or height of 0 can come up, which adds empty rectangles. The furthest edge is
        // 199 + 39 = 238, inside the 250 square used below.
        rects.push_back(RECT{x, y, x + next(40), y + next(40)});
    }
    rects.push_back(RECT{0, 0, 10, 10});
    rects.push_back(RECT{10, 0, 20, 10});  // touches the one before: one band
    rects.push_back(RECT{5, 5, 5, 50});    // empty
    RectSet one;
    for (const RECT& r : rects) one.Union(r);
    RectSet all = RectSet::FromRects(rects);
    // Compares whole regions, not just areas, so the stored form must not depend on the order or
    // way in which the rectangles were added.
    EXPECT_EQ(all.AsRegion(), one.AsRegion());
    RectSet area(RECT{0, 0, 250, 250});
    RectSet stepwise = area;
    for (const RECT& r : rects) stepwise.Subtract(r);
    // One subtraction of the joined set must leave the same region as 300-odd single subtractions.
    area.Subtract(all);
    EXPECT_EQ(area.AsRegion(), stepwise.AsRegion());
    EXPECT_TRUE(RectSet::FromRects({}).Empty());
}

TEST(RectSetTest, OneRectangleShortWaysMatchTheFullCombination) {
    using win32::detail::Region;
    const RECT base{10, 10, 50, 40};
    // Overlapping, inside, holding, touching, apart, empty and inverted rectangles.
    const RECT others[] = {{30, 20, 80, 90}, {20, 15, 30, 25}, {0, 0, 100, 100}, {50, 10, 60, 40},
                           {100, 100, 120, 130}, {20, 20, 20, 30}, {40, 30, 20, 20}, {10, 40, 50, 60}};
    for (const RECT& o : others) {
        RectSet s(base);
        s.Intersect(o);
        // The last argument is the combine mode: 1 is RGN_AND, held against Intersect, and 2
        // further down is RGN_OR, held against Union.
        EXPECT_EQ(s.AsRegion(), Region::Combine(Region::FromRect(base), Region::FromRect(o), 1));
        RectSet u;
        // Adding to an empty set must give the rectangle itself, or nothing for the empty and
        // inverted ones.
        u.Union(o);
        EXPECT_EQ(u.AsRegion(), Region::FromRect(o));
        RectSet into;
        into.Union(RectSet(base));
        into.Union(RectSet(o));
        EXPECT_EQ(into.AsRegion(), Region::Combine(Region::FromRect(base), Region::FromRect(o), 2));
    }
    RectSet none;
    none.Intersect(base);
    EXPECT_TRUE(none.Empty());
}

TEST(RectanglesTest, HelpersFollowTheEdgeRules) {
    RECT a{0, 0, 10, 10};
    RECT b{10, 0, 20, 10};
    RECT r;
    // The right edge is exclusive, so rectangles meeting at x = 10 share no pixel and the result
    // is set empty.
    EXPECT_FALSE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_TRUE(Same(r, RECT{0, 0, 20, 10}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
    EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
    RECT cut{0, 0, 5, 10};
    // The cut spans the full height, so what is left is still one rectangle. The cut in the middle
    // below would leave a ring, which a RECT cannot hold, so all of a comes back.
    EXPECT_TRUE(SubtractRect(&r, &a, &cut));
    EXPECT_TRUE(Same(r, RECT{5, 0, 10, 10}));
    RECT middle{3, 3, 6, 6};
    EXPECT_TRUE(SubtractRect(&r, &a, &middle));
    EXPECT_TRUE(Same(r, a));
}

// Starts each test without pending painting: the area invalidated by creation is validated and the
// messages logged so far are dropped, so later checks see only what the test caused.
class PaintTest : public WindowTest {
protected:
    HWND win = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        win = Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
        ValidateRect(win, nullptr);
        TheLog().entries.clear();
    }
    // Returns the bounding box of the update region, not its shape, and all zeros when nothing is
    // pending.
    static RECT Update(HWND h) {
        RECT r{};
        GetUpdateRect(h, &r, FALSE);
        return r;
    }
};

TEST_F(PaintTest, InvalidateValidateAndBeginPaint) {
    RECT r{10, 10, 20, 20};
    InvalidateRect(win, &r, FALSE);
    RECT s{30, 10, 40, 20};
    InvalidateRect(win, &s, TRUE);
    EXPECT_TRUE(Same(Update(win), RECT{10, 10, 40, 20}));
    RECT outside{300, 300, 400, 400};
    InvalidateRect(win, &outside, FALSE);  // clipped to the client area
    EXPECT_TRUE(Same(Update(win), RECT{10, 10, 40, 20}));
    // The two rectangles are stored apart, so validating one leaves the other exactly and not the
    // box round both.
    ValidateRect(win, &r);
    EXPECT_TRUE(Same(Update(win), s));
    win32::detail::PaintBookkeeping paint;
    ASSERT_TRUE(win32::detail::BeginPaintBookkeeping(win, paint));
    // One invalidation asking for an erase is enough, even though the others passed FALSE.
    EXPECT_TRUE(paint.eraseDue);
    EXPECT_TRUE(Same(paint.rcPaint, s));
    EXPECT_EQ(paint.updateRects.size(), 1u);
    win32::detail::EndPaintBookkeeping(win);
    EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
    MSG m;
    // With the update region taken by the paint, no WM_PAINT is generated any more.
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintTest, UpdateWindowSendsPaintAtOnce) {
    // An empty update region means nothing is sent.
    UpdateWindow(win);
    EXPECT_TRUE(TheLog().entries.empty());
    InvalidateRect(win, nullptr, TRUE);
    UpdateWindow(win);
    // BeginPaint in the default WM_PAINT erases the background.
    EXPECT_EQ(TheLog().Messages(win), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
}

TEST_F(PaintTest, SetRedrawFalseKeepsTheWindowFromGettingAnUpdateRegion) {
    SendMessageW(win, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(win, nullptr, TRUE);
    // An invalidation made while redrawing is off is dropped, not saved up, which is why it is
    // made again after redrawing is turned on.
    EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
    SendMessageW(win, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(win, nullptr, TRUE);
    EXPECT_TRUE(GetUpdateRect(win, nullptr, FALSE));
}

TEST_F(PaintTest, ChildrenShareTheInvalidationUnlessClipChildren) {
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, win, 1);
    ValidateRect(child, nullptr);
    RECT r{0, 0, 30, 30};
    InvalidateRect(win, &r, TRUE);
    // The child starts at 10,10, so the parent's 0 to 30 reaches it as 10 to 30, or 0 to 20 in its
    // own coordinates.
    EXPECT_TRUE(Same(Update(child), RECT{0, 0, 20, 20}));
    EXPECT_TRUE(Same(Update(win), r));

    HWND clip = Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 0, 200, 100);
    HWND inner = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, clip, 1);
    ValidateRect(clip, nullptr);
    ValidateRect(inner, nullptr);
    InvalidateRect(clip, &r, TRUE);
    EXPECT_FALSE(GetUpdateRect(inner, nullptr, FALSE));
    EXPECT_TRUE(Same(Update(clip), r));  // bounds; the child's part is left out:
    win32::detail::PaintBookkeeping paint;
    win32::detail::BeginPaintBookkeeping(clip, paint);
    // The bounds above hide the hole: 900 less the child's 20 x 20 part is 500.
    EXPECT_EQ(AreaOf(paint.updateRects), 30 * 30 - 20 * 20);
    // RDW_ALLCHILDREN reaches the child in spite of the parent's WS_CLIPCHILDREN.
    RedrawWindow(clip, &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRect(inner, nullptr, FALSE));
    ValidateRect(inner, nullptr);
    RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    ValidateRect(child, nullptr);
    RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
}

TEST_F(PaintTest, AChildsFrameIsDueOnlyWhenTheParentsAreaReachesIt) {
    // A bordered child: window 10..60, client 11..59 in the parent's client coordinates.
    HWND child = Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, win, 1);
    // Clears pending areas and a pending frame, empties the log, runs the given invalidation, then
    // updates the child and reports whether WM_NCPAINT arrived. The log is cleared after the
    // preparation so that messages from it do not count.
    auto framePainted = [&](auto invalidate) {
        RedrawWindow(win, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN | RDW_NOFRAME);
        RedrawWindow(child, nullptr, nullptr, RDW_NOFRAME);
        TheLog().entries.clear();
        invalidate();
        UpdateWindow(child);
        const auto m = TheLog().Messages(child);
        return std::count(m.begin(), m.end(), static_cast<UINT>(WM_NCPAINT)) > 0;
    };
    // topEdge covers only the child's border row, inside misses the border altogether, and beside
    // ends at x = 10, where the child begins, so it does not touch it.
    const RECT topEdge{10, 10, 60, 11}, inside{20, 20, 30, 30}, beside{0, 0, 10, 60};
    EXPECT_TRUE(framePainted([&] { InvalidateRect(win, &topEdge, TRUE); }));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));  // nothing of the client area
    EXPECT_FALSE(framePainted([&] { InvalidateRect(win, &inside, TRUE); }));
    EXPECT_FALSE(framePainted([&] { InvalidateRect(win, &beside, TRUE); }));
    // An area of several rectangles: the one that reaches the right edge counts.
    EXPECT_TRUE(framePainted([&] {
        HRGN rgn = CreateRectRgn(20, 20, 30, 30);
        // Crosses column 59 but lies at rows 70 to 80, below the child's end at 60, so it must not
        // count. The next region crosses the same column at rows 30 to 32 and does reach the
        // border.
        HRGN edge = CreateRectRgn(59, 70, 61, 80);
        HRGN right = CreateRectRgn(59, 30, 61, 32);
        CombineRgn(rgn, rgn, edge, RGN_OR);
        CombineRgn(rgn, rgn, right, RGN_OR);
        InvalidateRgn(win, rgn, TRUE);
        DeleteObject(rgn), DeleteObject(edge), DeleteObject(right);
    }));
}

TEST_F(PaintTest, RedrawWindowFlags) {
    // Asks for a WM_PAINT without any update region; RDW_NOINTERNALPAINT below withdraws that
    // request.
    RedrawWindow(win, nullptr, nullptr, RDW_INTERNALPAINT);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    RedrawWindow(win, nullptr, nullptr, RDW_NOINTERNALPAINT);
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
    RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // Frame and erase come before WM_PAINT here, whereas UpdateWindow above had the erase sent
    // from inside the paint.
    EXPECT_EQ(TheLog().Messages(win), (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
    EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
    RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // Withdraws just the pending erase; the update region stays, so the paint begins with eraseDue
    // false.
    RedrawWindow(win, nullptr, nullptr, RDW_NOERASE);
    win32::detail::PaintBookkeeping paint;
    win32::detail::BeginPaintBookkeeping(win, paint);
    EXPECT_FALSE(paint.eraseDue);
    RedrawWindow(win, nullptr, nullptr, RDW_INVALIDATE);
    RedrawWindow(win, nullptr, nullptr, RDW_VALIDATE);
    EXPECT_FALSE(GetUpdateRect(win, nullptr, FALSE));
}

TEST_F(PaintTest, PaintingHidesTheCaret) {
    CreateCaret(win, nullptr, 1, 10);
    ShowCaret(win);
    InvalidateRect(win, nullptr, FALSE);
    win32::detail::PaintBookkeeping paint;
    win32::detail::BeginPaintBookkeeping(win, paint);
    // ShowCaret brought the count to 0; beginning a paint adds one and ending it takes that one
    // back, so the two calls must stay paired.
    EXPECT_EQ(win32::detail::CurrentCaret().hideCount, 1);
    win32::detail::EndPaintBookkeeping(win);
    EXPECT_EQ(win32::detail::CurrentCaret().hideCount, 0);
}

TEST_F(PaintTest, VisibleAreaIsClippedByParentsSiblingsAndWindowsAbove) {
    HWND parent = Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 300, 100, 100);
    HWND a = Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 50, 50, 100, 100, parent, 1);
    HWND b = Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 60, 10, 10, parent, 2);
    std::vector<RECT> rects;
    // a is clipped to the parent's client area; b, created later, lies beneath a.
    win32::detail::VisibleRects(a, true, rects);
    // Placed at 50 and 100 wide, a reaches 150, but the parent ends at 100, leaving 50 x 50.
    EXPECT_EQ(AreaOf(rects), 50 * 50);
    win32::detail::VisibleRects(b, true, rects);
    // All of b, 60 to 70, lies under a.
    EXPECT_EQ(AreaOf(rects), 0);
    win32::detail::VisibleRects(parent, true, rects);
    // The parent's WS_CLIPCHILDREN takes out a's visible quarter; b falls inside it and takes
    // nothing more.
    EXPECT_EQ(AreaOf(rects), 100 * 100 - 50 * 50);
    // A top-level window above takes its part.
    HWND over = Create(WS_POPUP | WS_VISIBLE, 300, 300, 10, 100);
    win32::detail::VisibleRects(parent, false, rects);
    // The strip covers columns 0 to 10, clear of the children from 50 on, so the parts are simply
    // subtracted: 10000 - 2500 - 1000 = 6500.
    EXPECT_EQ(AreaOf(rects), 100 * 100 - 50 * 50 - 10 * 100);
    RECT first = rects.empty() ? RECT{} : rects.front();
    EXPECT_GE(first.left, 0);  // relative to the window's origin
    ShowWindow(over, SW_HIDE);
    ShowWindow(parent, SW_HIDE);
    win32::detail::VisibleRects(a, true, rects);
    // A child keeps its own visible style, yet it has no visible area while its parent is hidden.
    EXPECT_TRUE(rects.empty());
}

TEST_F(PaintTest, ScrollingMovesTheUpdateRegionAndInvalidatesTheUncoveredPart) {
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, win, 1);
    RECT r{50, 50, 60, 60};
    InvalidateRect(win, &r, FALSE);
    ValidateRect(child, nullptr);
    RECT update{};
    // Moving everything up by 10 uncovers the bottom ten rows, and the pending 50 to 60 rectangle
    // moves along to rows 40 to 50.
    int kind = ScrollWindowEx(win, 0, -10, nullptr, nullptr, nullptr, &update, SW_INVALIDATE | SW_SCROLLCHILDREN);
    EXPECT_EQ(kind, SIMPLEREGION);
    EXPECT_TRUE(Same(update, RECT{0, 90, 200, 100}));
    win32::detail::PaintBookkeeping paint;
    win32::detail::BeginPaintBookkeeping(win, paint);
    // The uncovered strip gives 2000 and the moved rectangle 100; they do not overlap.
    EXPECT_EQ(AreaOf(paint.updateRects), 200 * 10 + 10 * 10);
    RectSet got;
    for (const RECT& x : paint.updateRects) got.Union(x);
    EXPECT_TRUE(got.Contains(POINT{55, 45}));
    RECT cr;
    GetWindowRect(child, &cr);
    // SW_SCROLLCHILDREN moves the child window too, its top going from 10 to 0.
    EXPECT_TRUE(Same(cr, RECT{10, 0, 30, 20}));
    // ScrollWindow without a rectangle moves the children without being asked by a flag, so the
    // left edge goes from 10 to 15.
    EXPECT_TRUE(ScrollWindow(win, 5, 0, nullptr, nullptr));
    GetWindowRect(child, &cr);
    EXPECT_EQ(cr.left, 15);
}

}  // namespace

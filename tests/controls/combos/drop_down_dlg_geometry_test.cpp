// The drop-down dialog's arithmetic: placement by the control and the work area, the edge a
// point grabs, drag steps, the stored size and the hidden template.
#include <gtest/gtest.h>

#include <vector>

#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_dlg_geometry.h"

namespace {

using qv::combos::DropEdge;

// Checks calculations on literal rectangles, sizes and byte vectors, with no window created. Whole
// rectangles are compared through Same, while the resize test looks at the single side a drag
// changes. The step functions tell by their result whether a step is accepted and give the new
// rectangle through their last argument, so a test can carry one outline from step to step. As
// usual in Win32, right and bottom lie just outside the rectangle.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct PlaceCase {
    const char* name;
    RECT control;
    SIZE size;
    RECT expected;
};

TEST(DropDownDlgGeometryTest, PlacementBelowAboveCutAndShifted) {
    const RECT work{0, 0, 1280, 994};
    // Below means starting at the control's bottom: 794 + 200 = 994 still fits. From 921 the
    // dialog would end at 1121, so it goes above, at 900 - 200 = 700. With a height of 600 neither
    // side has room (421 + 600 = 1021, 400 - 600 < 0), and the bottom is cut to 993, one short of
    // the work area. In the last row 1200 + 180 passes 1280 by 100, so left becomes 1100.
    const PlaceCase cases[] = {
        {"fits below, left-aligned", {100, 100, 300, 121}, {180, 200}, {100, 121, 280, 321}},
        {"exactly to the bottom", {100, 700, 300, 794}, {180, 200}, {100, 794, 280, 994}},
        {"above when only that fits", {100, 900, 300, 921}, {180, 200}, {100, 700, 280, 900}},
        {"exactly to the top", {100, 200, 300, 221}, {180, 800}, {100, 221, 280, 993}},
        {"neither: below and cut", {100, 400, 300, 421}, {180, 600}, {100, 421, 280, 993}},
        {"shifted left by the excess", {1200, 100, 1260, 121}, {180, 200}, {1100, 121, 1280, 321}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r = qv::combos::PlaceDropDown(c.control, work, c.size);
        EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // A second monitor at negative coordinates: its own work area bounds the dialog.
    RECT left{-1024, 0, 0, 738};
    // The right edge would be -100 + 180 = 80, which is 80 past this monitor's 0, so left moves to
    // -180. Below would end at 821, past 738, so the top is 600 - 200 = 400.
    RECT r = qv::combos::PlaceDropDown(RECT{-100, 600, -20, 621}, left, SIZE{180, 200});
    EXPECT_TRUE(Same(r, RECT{-180, 400, 0, 600}));
}

TEST(DropDownDlgGeometryTest, TheBottomAndTopBandsWinOverTheSides) {
    const RECT r{100, 100, 300, 200};
    // With a band of 6 the left and top edges take offsets 0 to 5 (100 to 105), while right and
    // bottom take the last five pixels (295 to 299, 195 to 199). The corner points show the
    // precedence: (100,199) is Bottom and (299,100) is Top.
    struct {
        POINT p;
        DropEdge edge;
    } cases[] = {
        {{100, 150}, DropEdge::Left},  {{105, 150}, DropEdge::Left},   {{106, 150}, DropEdge::None},
        {{299, 150}, DropEdge::Right}, {{295, 150}, DropEdge::Right},  {{294, 150}, DropEdge::None},
        {{200, 199}, DropEdge::Bottom}, {{100, 199}, DropEdge::Bottom}, {{299, 100}, DropEdge::Top},
        {{200, 105}, DropEdge::Top},   {{200, 106}, DropEdge::None},   {{200, 195}, DropEdge::Bottom}, {{200, 194}, DropEdge::None},
    };
    for (const auto& c : cases) {
        // Packs the point into one number for the failure text: (105,150) shows as 105150.
        SCOPED_TRACE(c.p.x * 1000 + c.p.y);
        EXPECT_EQ(qv::combos::EdgeAt(r, 6, c.p), c.edge);
    }
}

TEST(DropDownDlgGeometryTest, ATopEdgeStepTouchingTheWorkAreaIsRefused) {
    const RECT work{0, 0, 1280, 994};
    RECT moved{};
    // The step is the difference of the two points, here +10 and -8, added to all four sides so
    // that the size stays 200 by 190.
    EXPECT_TRUE(qv::combos::MoveStep(RECT{100, 10, 300, 200}, POINT{150, 10}, POINT{160, 2}, work, moved));
    EXPECT_TRUE(Same(moved, RECT{110, 2, 310, 192}));
    // Touching the top (0) or the right edge is refused, crossing it as well.
    EXPECT_FALSE(qv::combos::MoveStep(RECT{100, 10, 300, 200}, POINT{150, 10}, POINT{150, 0}, work, moved));
    EXPECT_FALSE(qv::combos::MoveStep(RECT{100, 10, 300, 200}, POINT{150, 10}, POINT{150, -5}, work, moved));
    // 1270 + 10 lands exactly on the right limit of 1280; in the next check 990 + 4 lands on the
    // bottom limit of 994.
    EXPECT_FALSE(qv::combos::MoveStep(RECT{1000, 10, 1270, 200}, POINT{1000, 10}, POINT{1010, 10}, work, moved));
    EXPECT_FALSE(qv::combos::MoveStep(RECT{100, 800, 300, 990}, POINT{0, 0}, POINT{0, 4}, work, moved));
}

TEST(DropDownDlgGeometryTest, AResizeStepStopsAboveTheMinimumSize) {
    const RECT window{100, 100, 300, 250};
    const SIZE minimum{150, 120};
    RECT outline{};
    // The new width must exceed the minimum, not just equal it: 251 - 100 = 151 passes, while 250
    // gives exactly 150 and is refused.
    EXPECT_TRUE(qv::combos::ResizeStep(window, window, DropEdge::Right, POINT{251, 170}, minimum, outline));
    EXPECT_EQ(outline.right, 251);
    EXPECT_FALSE(qv::combos::ResizeStep(window, outline, DropEdge::Right, POINT{250, 170}, minimum, outline));
    EXPECT_EQ(outline.right, 251);  // the last accepted outline stays
    // Dragging the left side measures from the fixed right one: 300 - 149 = 151 passes, and 150
    // gives 150 and fails.
    EXPECT_TRUE(qv::combos::ResizeStep(window, window, DropEdge::Left, POINT{149, 170}, minimum, outline));
    EXPECT_EQ(outline.left, 149);
    EXPECT_FALSE(qv::combos::ResizeStep(window, window, DropEdge::Left, POINT{150, 170}, minimum, outline));
    EXPECT_TRUE(qv::combos::ResizeStep(window, window, DropEdge::Bottom, POINT{0, 400}, minimum, outline));
    EXPECT_EQ(outline.bottom, 400);
    EXPECT_FALSE(qv::combos::ResizeStep(window, window, DropEdge::Bottom, POINT{0, 220}, minimum, outline));
    // The top edge never resizes: this step is refused although the height would grow to 200.
    EXPECT_FALSE(qv::combos::ResizeStep(window, window, DropEdge::Top, POINT{0, 50}, minimum, outline));
}

TEST(DropDownDlgGeometryTest, AStoredSizeIsBroughtWithinTheMinimumAndTheWorkArea) {
    // Arguments are the stored extent, the minimum and the available extent. Negative input comes
    // back as -1 and is not raised to the minimum, whereas 0 is.
    EXPECT_EQ(qv::combos::BoundStoredExtent(-1, 150, 1000), -1);
    EXPECT_EQ(qv::combos::BoundStoredExtent(-7, 150, 1000), -1);
    EXPECT_EQ(qv::combos::BoundStoredExtent(0, 150, 1000), 150);
    EXPECT_EQ(qv::combos::BoundStoredExtent(400, 150, 1000), 400);
    EXPECT_EQ(qv::combos::BoundStoredExtent(5000, 150, 1000), 1000);
    // When the work area is smaller than the minimum, the minimum wins.
    EXPECT_EQ(qv::combos::BoundStoredExtent(5000, 150, 100), 150);
}

TEST(DropDownDlgGeometryTest, BothTemplateFormatsAreMadeHidden) {
    // DLGTEMPLATE: the style is the first field.
    std::vector<BYTE> plain{0xC0, 0x00, 0x80, 0x50, 0, 0, 0, 0};
    // The style is stored low byte first, so index 3 is its top byte; going from 0x50 to 0x40
    // clears the WS_VISIBLE bit and leaves the rest.
    ASSERT_TRUE(QvHideDialogTemplate(plain));
    EXPECT_EQ(plain[3], 0x40);
    EXPECT_EQ(plain[0], 0xC0);
    // DLGTEMPLATEEX: version 1, signature 0xFFFF, help id, extended style, then the style.
    std::vector<BYTE> ex{1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x80, 0x10, 0, 0};
    ASSERT_TRUE(QvHideDialogTemplate(ex));
    // The fields ahead of the style take 2 + 2 + 4 + 4 = 12 bytes, so the style fills 12 to 15 and
    // its top byte is at 15.
    EXPECT_EQ(ex[15], 0x00);
    EXPECT_EQ(ex[3], 0xFF);  // the signature is left alone
    // Six bytes carry the extended signature but end before the style, so the call must report
    // failure.
    std::vector<BYTE> shortEx{1, 0, 0xFF, 0xFF, 0, 0};
    EXPECT_FALSE(QvHideDialogTemplate(shortEx));
    std::vector<BYTE> empty;
    EXPECT_FALSE(QvHideDialogTemplate(empty));
}

}  // namespace

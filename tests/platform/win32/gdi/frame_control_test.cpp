// DrawFrameControl's check boxes in the classic 13 x 13 look and its caption buttons on the
// standard 16 x 14 button, pixel by pixel.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/drawing.h"
#include "win32/gdi.h"

namespace {

// Every colour the boxes use, made distinct so a map letter names exactly one.
const std::map<char, std::pair<int, COLORREF>> kColours = {
    {'S', {COLOR_3DSHADOW, RGB(128, 128, 128)}},  {'H', {COLOR_3DHILIGHT, RGB(250, 250, 250)}},
    {'D', {COLOR_3DDKSHADOW, RGB(64, 64, 64)}},   {'L', {COLOR_3DLIGHT, RGB(220, 220, 220)}},
    {'W', {COLOR_WINDOW, RGB(255, 255, 240)}},    {'F', {COLOR_3DFACE, RGB(200, 200, 190)}},
    {'K', {COLOR_WINDOWTEXT, RGB(0, 0, 0)}},      {'G', {COLOR_GRAYTEXT, RGB(100, 100, 160)}},
    {'M', {COLOR_WINDOWFRAME, RGB(10, 10, 80)}},   {'T', {COLOR_BTNTEXT, RGB(30, 0, 0)}},
};

class FrameControlTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        for (const auto& [letter, entry] : kColours) qvtest::SetSysColor(entry.first, entry.second);
    }

    // Draws into a 13 x 13 canvas and spells the result with the letters above ('?' for
    // anything else).
    static std::vector<std::string> Draw(UINT state, int size = 13, UINT type = DFC_BUTTON, int height = 0) {
        if (height == 0) height = size;
        qvtest::Canvas canvas = qvtest::CreateCanvas(size, height, RGB(1, 2, 3));
        RECT r{0, 0, size, height};
        EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, type, state));
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < size; ++x) {
                char letter = '?';
                for (const auto& [l, entry] : kColours)
                    if (canvas.Pixel(x, y) == entry.second) letter = l;
                row.push_back(letter);
            }
            rows.push_back(row);
        }
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return rows;
    }
};

// The sunken frame round a 9 x 9 interior of `fill`, with the mark in `mark` where asked.
std::vector<std::string> Box(char fill, char mark = 0, bool dither = false) {
    static const char* const kTick[7] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
    std::vector<std::string> rows(13, std::string(13, ' '));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            char c;
            if (y == 12 || x == 12) c = 'H';
            else if (y == 0 || x == 0) c = 'S';
            else if (y == 11 || x == 11) c = 'L';
            else if (y == 1 || x == 1) c = 'D';
            else if (dither) c = ((x - 2) + (y - 2)) % 2 ? 'F' : 'H';
            else c = fill;
            if (mark && x >= 3 && x < 10 && y >= 3 && y < 10 && kTick[y - 3][x - 3] == '#') c = mark;
            rows[y][x] = c;
        }
    return rows;
}

TEST_F(FrameControlTest, CheckBoxStatesMatchTheClassicLook) {
    struct Case {
        UINT state;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {DFCS_BUTTONCHECK, Box('W')},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, Box('W', 'K')},
        {DFCS_BUTTONCHECK | DFCS_PUSHED, Box('F')},
        {DFCS_BUTTONCHECK | DFCS_PUSHED | DFCS_CHECKED, Box('F', 'K')},
        {DFCS_BUTTONCHECK | DFCS_INACTIVE, Box('F')},
        {DFCS_BUTTONCHECK | DFCS_INACTIVE | DFCS_CHECKED, Box('F', 'G')},
        {DFCS_BUTTON3STATE, Box('W')},
        {DFCS_BUTTON3STATE | DFCS_CHECKED, Box(0, 'S', true)},
        {DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE, Box('F', 'G')},
    };
    for (const Case& c : cases) EXPECT_EQ(Draw(c.state), c.expected) << "state " << std::hex << c.state;
}

TEST_F(FrameControlTest, FlatAndMonoBoxesHaveAOnePixelFrame) {
    for (auto [flag, frame] : {std::pair{DFCS_FLAT, 'S'}, std::pair{DFCS_MONO, 'M'}}) {
        std::vector<std::string> expected = Box('W', 'K');
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                const bool edge = x == 0 || y == 0 || x == 12 || y == 12;
                const bool ring = !edge && (x == 1 || y == 1 || x == 11 || y == 11);
                if (edge) expected[y][x] = frame;
                if (ring) expected[y][x] = 'W';
            }
        EXPECT_EQ(Draw(DFCS_BUTTONCHECK | DFCS_CHECKED | flag), expected) << std::hex << flag;
    }
}

TEST_F(FrameControlTest, LargerBoxesScaleTheMark) {
    const std::vector<std::string> big = Draw(DFCS_BUTTONCHECK | DFCS_CHECKED, 20);
    EXPECT_EQ(big[0][0], 'S');
    EXPECT_EQ(big[19][19], 'H');
    EXPECT_EQ(big[1][1], 'D');
    int marks = 0;
    for (const std::string& row : big) marks += static_cast<int>(std::count(row.begin(), row.end(), 'K'));
    EXPECT_GT(marks, 2 * 21);  // the 13 x 13 mark has 21 pixels
    // Nothing but the frame and the mark on the window colour.
    for (const std::string& row : big) EXPECT_EQ(row.find('?'), std::string::npos) << row;
}

// A caption button of the standard caption, 16 x 14: the raised push button (pushed: sunken)
// with the glyph of its kind; pushed glyphs move one pixel down and right, inactive ones are
// grey over a highlight copy one pixel down and right.
std::vector<std::string> CaptionButton(UINT kind, bool pushed, bool inactive) {
    struct Glyph {
        int x, y;
        std::vector<std::string> rows;
    };
    const Glyph glyphs[] = {
        {4, 3, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}},
        {4, 9, {"######", "######"}},
        {3, 2, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                "#.......#", "#########"}},
        {3, 2, {"...######", "...######", "...#....#", "######..#", "######..#", "#....####", "#....#...",
                "#....#...", "######..."}},
        {4, 2, {"..####..", ".##..##.", ".##..##.", "....##..", "...##...", "...##...", "........", "...##...",
                "...##..."}},
    };
    const int w = 16, h = 14;
    // Outer and inner borders: top-left colour, bottom-right colour.
    const char outerTl = pushed ? 'D' : 'H', outerBr = pushed ? 'H' : 'D';
    const char innerTl = pushed ? 'S' : 'L', innerBr = pushed ? 'L' : 'S';
    std::vector<std::string> rows(h, std::string(w, 'F'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y == h - 1 || x == w - 1) rows[y][x] = outerBr;
            else if (y == 0 || x == 0) rows[y][x] = outerTl;
            else if (y == h - 2 || x == w - 2) rows[y][x] = innerBr;
            else if (y == 1 || x == 1) rows[y][x] = innerTl;
        }
    const Glyph& g = glyphs[kind];
    const int shift = pushed ? 1 : 0;
    auto stamp = [&](int dx, int dy, char c) {
        for (std::size_t y = 0; y < g.rows.size(); ++y)
            for (std::size_t x = 0; x < g.rows[y].size(); ++x)
                if (g.rows[y][x] == '#') rows[g.y + dy + y][g.x + dx + x] = c;
    };
    if (inactive) {
        stamp(shift + 1, shift + 1, 'H');
        stamp(shift, shift, 'S');
    } else {
        stamp(shift, shift, 'T');
    }
    return rows;
}

TEST_F(FrameControlTest, CaptionButtonsMatchTheClassicLook) {
    // The Close box at rest, spelled out once.
    const std::vector<std::string> close = {
        "HHHHHHHHHHHHHHHD",
        "HLLLLLLLLLLLLLSD",
        "HLFFFFFFFFFFFFSD",
        "HLFFTTFFFFTTFFSD",
        "HLFFFTTFFTTFFFSD",
        "HLFFFFTTTTFFFFSD",
        "HLFFFFFTTFFFFFSD",
        "HLFFFFTTTTFFFFSD",
        "HLFFFTTFFTTFFFSD",
        "HLFFTTFFFFTTFFSD",
        "HLFFFFFFFFFFFFSD",
        "HLFFFFFFFFFFFFSD",
        "HSSSSSSSSSSSSSSD",
        "DDDDDDDDDDDDDDDD",
    };
    EXPECT_EQ(Draw(DFCS_CAPTIONCLOSE, 16, DFC_CAPTION, 14), close);
    for (UINT kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP})
        for (UINT flags : {0u, DFCS_PUSHED, DFCS_INACTIVE, DFCS_PUSHED | DFCS_INACTIVE})
            // The classic look has no hot tracking: a hot button looks as it does otherwise.
            for (UINT hot : {0u, DFCS_HOT})
                EXPECT_EQ(Draw(kind | flags | hot, 16, DFC_CAPTION, 14),
                          CaptionButton(kind, flags & DFCS_PUSHED, flags & DFCS_INACTIVE))
                    << "kind " << kind << " flags " << std::hex << (flags | hot);
}

TEST_F(FrameControlTest, CaptionGlyphsScaleWithTheButton) {
    // A tool window's 10 x 10 button has the small Close glyph, with thinner strokes.
    const std::vector<std::string> small = {
        "HHHHHHHHHD",
        "HLLLLLLLSD",
        "HLTTFFTTSD",
        "HLFTTTTFSD",
        "HLFFTTFFSD",
        "HLFTTTTFSD",
        "HLTTFFTTSD",
        "HLFFFFFFSD",
        "HSSSSSSSSD",
        "DDDDDDDDDD",
    };
    EXPECT_EQ(Draw(DFCS_CAPTIONCLOSE, 10, DFC_CAPTION, 10), small);
    // Other sizes scale the standard glyphs; an unknown kind draws the button alone.
    const std::vector<std::string> large = Draw(DFCS_CAPTIONMAX, 32, DFC_CAPTION, 28);
    int count = 0;
    for (const std::string& row : large) count += static_cast<int>(std::count(row.begin(), row.end(), 'T'));
    EXPECT_EQ(count, 4 * 39) << "the 39 pixels of the 9 x 9 box, each now 2 x 2";
    for (const std::string& row : Draw(0x10, 16, DFC_CAPTION, 14)) EXPECT_EQ(row.find('T'), std::string::npos);
    // Empty and inverted rectangles draw no glyph and do not fail.
    qvtest::Canvas canvas = qvtest::CreateCanvas(8, 8, RGB(1, 2, 3));
    for (RECT r : {RECT{4, 4, 4, 4}, RECT{6, 6, 2, 2}}) {
        EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_NE(canvas.Pixel(x, y), RGB(30, 0, 0)) << x << "," << y;
    }
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
}

// A combo box's drop-down button is the scroll bar's down arrow, in every state.
TEST_F(FrameControlTest, ComboBoxButtonIsTheDownArrow) {
    qvtest::SetSysColor(COLOR_BTNTEXT, RGB(0, 0, 1));
    auto pixels = [](UINT state) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(17, 17, RGB(1, 2, 3));
        RECT r{0, 0, 17, 17};
        EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, state));
        std::vector<COLORREF> out;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x) out.push_back(canvas.Pixel(x, y));
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return out;
    };
    for (UINT flags : {0u, static_cast<UINT>(DFCS_PUSHED), static_cast<UINT>(DFCS_INACTIVE)}) {
        const std::vector<COLORREF> combo = pixels(DFCS_SCROLLCOMBOBOX | flags);
        EXPECT_EQ(combo, pixels(DFCS_SCROLLDOWN | flags)) << flags;
        const COLORREF arrow = flags == DFCS_INACTIVE ? RGB(100, 100, 160) : RGB(0, 0, 1);
        EXPECT_GT(std::count(combo.begin(), combo.end(), arrow), 3) << flags;
    }
}

}  // namespace

namespace {

// DFCS_TRANSPARENT draws a push button's frame alone: the face keeps the background ('?'
// is the canvas colour), the edges are those of the opaque button.
TEST_F(FrameControlTest, TransparentPushButtonLeavesTheBackground) {
    for (UINT pushed : {0u, static_cast<UINT>(DFCS_PUSHED)}) {
        std::vector<std::string> opaque = Draw(DFCS_BUTTONPUSH | pushed, 8);
        std::vector<std::string> clear = Draw(DFCS_BUTTONPUSH | DFCS_TRANSPARENT | pushed, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inner = x >= 2 && x < 6 && y >= 2 && y < 6;
                EXPECT_EQ(clear[y][x], inner ? '?' : opaque[y][x]) << pushed << " at " << x << "," << y;
                if (inner) {
                    EXPECT_EQ(opaque[y][x], 'F');
                }
            }
    }
}

}  // namespace

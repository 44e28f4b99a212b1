// The system's standard icons and cursors, drawn in code on a 32 by 32 grid and resampled
// to the size asked for.
#include <cmath>
#include <string_view>

#include "icon_loading.h"

namespace win32::detail {
namespace {

constexpr int kGrid = 32;
constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kRed = 0xFFD00000;
constexpr DWORD kBlue = 0xFF0050C0;
constexpr DWORD kNavy = 0xFF000080;
constexpr DWORD kYellow = 0xFFFFD800;
constexpr DWORD kGreen = 0xFF00A000;

class Canvas {
public:
    explicit Canvas(bool icon) : image_(IconObject::Blank(kGrid, kGrid, icon)) {}

    void Set(int x, int y, DWORD colour) {
        if (x < 0 || y < 0 || x >= kGrid || y >= kGrid) return;
        const std::size_t i = static_cast<std::size_t>(y) * kGrid + x;
        image_.pixels[i] = colour;
        image_.mask[i] = 0;
    }
    void Fill(int left, int top, int right, int bottom, DWORD colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Set(x, y, colour);
    }
    void Disc(double cx, double cy, double r, DWORD colour) {
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) Set(x, y, colour);
    }
    // Makes a disc transparent again.
    void ClearDisc(double cx, double cy, double r) {
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) {
                    const std::size_t i = static_cast<std::size_t>(y) * kGrid + x;
                    image_.pixels[i] = 0;
                    image_.mask[i] = 1;
                }
    }
    // Rows of art where 'x' is drawn in `colour`, each art pixel `scale` pixels square.
    void Mono(int left, int top, std::initializer_list<std::string_view> rows, int scale, DWORD colour) {
        int y = top;
        for (std::string_view row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i] == 'x') Fill(left + static_cast<int>(i) * scale, y, left + static_cast<int>(i + 1) * scale, y + scale, colour);
            y += scale;
        }
    }
    // A line `width` pixels thick between two points.
    void Line(double x0, double y0, double x1, double y1, double width, DWORD colour) {
        const double len2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double t = len2 > 0 ? ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / len2 : 0;
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                if (std::hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0))) <= width / 2) Set(x, y, colour);
            }
    }
    // Rows of art: '#' black, '.' white, 'r' red, ' ' transparent; drawn at (left, top).
    void Art(int left, int top, std::initializer_list<std::string_view> rows, int scale = 1) {
        int y = top;
        for (std::string_view row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                const DWORD colour = row[i] == '#' ? kBlack : row[i] == '.' ? kWhite : row[i] == 'r' ? kRed : 0;
                if (row[i] == ' ') continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) Set(left + static_cast<int>(i) * scale + dx, y + dy, colour);
            }
            y += scale;
        }
    }
    // A white rim around everything drawn so far, so a black cursor shows on any background.
    void Outline() {
        IconObject before = image_;
        auto inked = [&before](int x, int y) {
            return x >= 0 && y >= 0 && x < kGrid && y < kGrid && before.mask[static_cast<std::size_t>(y) * kGrid + x] == 0;
        };
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                if (inked(x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) near |= inked(x + dx, y + dy);
                if (near) Set(x, y, kWhite);
            }
    }
    void HotSpot(int x, int y) { image_.hotSpot = POINT{x, y}; }
    IconObject Take() { return std::move(image_); }

private:
    IconObject image_;
};

void Arrow(Canvas& c) {
    c.Art(0, 0, {"#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#", "#........#",
                 "#.....#####", "#..#..#", "#.# #..#", "##  #..#", "#    #..#", "     #..#", "      ##"});
    c.HotSpot(0, 0);
}

void DoubleArrow(Canvas& c, double x0, double y0, double x1, double y1) {
    c.Line(x0, y0, x1, y1, 2, kBlack);
    const double dx = (x1 - x0), dy = (y1 - y0), len = std::hypot(dx, dy);
    const double ux = dx / len * 5, uy = dy / len * 5;
    for (int end = 0; end < 2; ++end) {
        const double tx = end ? x1 : x0, ty = end ? y1 : y0, s = end ? -1 : 1;
        c.Line(tx, ty, tx + s * (ux - uy), ty + s * (uy + ux), 2, kBlack);
        c.Line(tx, ty, tx + s * (ux + uy), ty + s * (uy - ux), 2, kBlack);
    }
}

bool DrawCursor(Canvas& c, WORD id) {
    switch (id) {
        case 32512: Arrow(c); return true;  // IDC_ARROW
        case 32513:                          // IDC_IBEAM
            c.Fill(15, 6, 17, 26, kBlack);
            c.Fill(12, 5, 20, 7, kBlack);
            c.Fill(12, 25, 20, 27, kBlack);
            c.Outline();
            c.HotSpot(16, 16);
            return true;
        case 32514:  // IDC_WAIT: an hourglass
            c.Fill(8, 3, 24, 6, kBlack);
            c.Fill(8, 26, 24, 29, kBlack);
            c.Line(10, 6, 22, 26, 2, kBlack);
            c.Line(22, 6, 10, 26, 2, kBlack);
            c.Outline();
            c.HotSpot(16, 16);
            return true;
        case 32515:  // IDC_CROSS
            c.Fill(15, 4, 17, 28, kBlack);
            c.Fill(4, 15, 28, 17, kBlack);
            c.Outline();
            c.HotSpot(16, 16);
            return true;
        case 32516:  // IDC_UPARROW
            c.Line(16, 3, 16, 28, 3, kBlack);
            c.Line(16, 3, 9, 11, 3, kBlack);
            c.Line(16, 3, 23, 11, 3, kBlack);
            c.Outline();
            c.HotSpot(16, 3);
            return true;
        case 32640:  // IDC_SIZE
        case 32646:  // IDC_SIZEALL
            DoubleArrow(c, 16, 3, 16, 29);
            DoubleArrow(c, 3, 16, 29, 16);
            c.Outline();
            c.HotSpot(16, 16);
            return true;
        case 32641:  // IDC_ICON
            c.Fill(8, 8, 24, 24, kBlack);
            c.Fill(10, 10, 22, 22, kWhite);
            c.HotSpot(16, 16);
            return true;
        case 32642: DoubleArrow(c, 5, 5, 27, 27); c.Outline(); c.HotSpot(16, 16); return true;   // IDC_SIZENWSE
        case 32643: DoubleArrow(c, 27, 5, 5, 27); c.Outline(); c.HotSpot(16, 16); return true;   // IDC_SIZENESW
        case 32644: DoubleArrow(c, 3, 16, 29, 16); c.Outline(); c.HotSpot(16, 16); return true;  // IDC_SIZEWE
        case 32645: DoubleArrow(c, 16, 3, 16, 29); c.Outline(); c.HotSpot(16, 16); return true;  // IDC_SIZENS
        case 32648:  // IDC_NO: a red ring with a bar
            c.Disc(16, 16, 12, kRed);
            c.ClearDisc(16, 16, 8.5);
            c.Line(9, 9, 23, 23, 4, kRed);
            c.Outline();
            c.HotSpot(16, 16);
            return true;
        case 32649:  // IDC_HAND: a pointing finger
            c.Art(8, 0, {" ##", "#..#", "#..#", "#..#", "#..###", "#..#..###", "#..#..#..##", "##.......#.#",
                         "#.#........#", "#..........#", " #.........#", " #.........#", "  #.......#", "  #.......#",
                         "   #.....#", "   #######"});
            c.HotSpot(10, 0);
            return true;
        case 32650:  // IDC_APPSTARTING: the arrow with a small hourglass
            Arrow(c);
            c.Art(14, 16, {"#######", "#.....#", " #...#", "  #.#", " #...#", "#.....#", "#######"});
            return true;
        case 32651:  // IDC_HELP: the arrow with a question mark
            Arrow(c);
            c.Art(14, 2, {" ###", "#...#", "   #.", "  #.", "  #.", "", "  #."});
            return true;
        default: return false;
    }
}

// A glyph on a disc: '?', '!' and 'i' in 5 by 8 art, drawn three times as large.
void Glyph(Canvas& c, char which, DWORD colour) {
    switch (which) {
        case '?': c.Mono(9, 4, {" xxx ", "x   x", "    x", "   x ", "  x  ", "  x  ", "     ", "  x  "}, 3, colour); break;
        case '!': c.Mono(9, 6, {"  x  ", "  x  ", "  x  ", "  x  ", "  x  ", "     ", "  x  "}, 3, colour); break;
        default: c.Mono(9, 4, {"  x  ", "     ", " xx  ", "  x  ", "  x  ", "  x  ", "  x  ", " xxx "}, 3, colour); break;
    }
}

bool DrawIcon(Canvas& c, WORD id) {
    switch (id) {
        case 32512:  // IDI_APPLICATION: a window
            c.Fill(2, 4, 30, 28, kBlack);
            c.Fill(3, 5, 29, 27, kWhite);
            c.Fill(3, 5, 29, 9, kNavy);
            return true;
        case 32513:  // IDI_ERROR
            c.Disc(16, 16, 15, kRed);
            c.Line(10, 10, 22, 22, 3, kWhite);
            c.Line(22, 10, 10, 22, 3, kWhite);
            return true;
        case 32514:  // IDI_QUESTION
            c.Disc(16, 16, 15, kBlue);
            Glyph(c, '?', kWhite);
            return true;
        case 32515:  // IDI_WARNING
            for (int y = 2; y < 30; ++y) {
                const int half = (y - 2) / 2 + 1;
                c.Fill(16 - half, y, 16 + half, y + 1, kBlack);
                if (y > 3 && y < 29) c.Fill(16 - half + 2, y, 16 + half - 2, y + 1, kYellow);
            }
            Glyph(c, '!', kBlack);
            return true;
        case 32516:  // IDI_INFORMATION
            c.Disc(16, 16, 15, kBlue);
            Glyph(c, 'i', kWhite);
            return true;
        case 32517:  // IDI_WINLOGO
            c.Fill(3, 3, 15, 15, kRed);
            c.Fill(17, 3, 29, 15, kGreen);
            c.Fill(3, 17, 15, 29, kBlue);
            c.Fill(17, 17, 29, 29, kYellow);
            return true;
        case 32518:  // IDI_SHIELD
            for (int y = 2; y < 30; ++y) {
                const int half = y < 16 ? 12 : 12 - (y - 16) * 12 / 14;
                c.Fill(16 - half, y, 16, y + 1, y < 16 ? kBlue : kYellow);
                c.Fill(16, y, 16 + half, y + 1, y < 16 ? kYellow : kBlue);
            }
            return true;
        default: return false;
    }
}

}  // namespace

std::optional<IconObject> SystemImage(WORD id, bool icon, int cx, int cy) {
    Canvas c(icon);
    if (!(icon ? DrawIcon(c, id) : DrawCursor(c, id))) return std::nullopt;
    IconObject image = c.Take();
    image.isIcon = icon;
    if (icon) image.hotSpot = POINT{kGrid / 2, kGrid / 2};
    return ScaleIcon(image, cx, cy);
}

}  // namespace win32::detail

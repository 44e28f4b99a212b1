// The built-in style's looks: caption buttons with a white border, rounded (transparent)
// corners and a white glyph on a state-dependent fill.
#include "builtin_style.h"

#include <string>
#include <vector>

#include "win32/detail/name_fold.h"
#include "win32/system_metrics.h"

namespace win32::detail::style {
namespace {

struct PartLook {
    int part;
    COLORREF fill[4];   // normal, hot, pushed, disabled
    COLORREF glyph[4];
    const char* pattern[7];  // the glyph on a 7 x 7 grid scaled to the content area
    std::u16string_view imageFile;
};

constexpr COLORREF kBorder = RGB(255, 255, 255);

constexpr PartLook kParts[] = {
    {WP_CLOSEBUTTON,
     {RGB(224, 86, 60), RGB(240, 122, 92), RGB(170, 50, 30), RGB(222, 182, 172)},
     {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 230, 220), RGB(244, 232, 228)},
     {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"},
     u"Blue\\CloseButton.bmp"},
    {WP_HELPBUTTON,
     {RGB(56, 110, 230), RGB(92, 142, 250), RGB(30, 70, 170), RGB(172, 190, 230)},
     {RGB(255, 255, 255), RGB(255, 255, 255), RGB(220, 230, 255), RGB(228, 234, 248)},
     {"..###..", ".#...#.", ".....#.", "....#..", "...#...", ".......", "...#..."},
     u"Blue\\HelpButton.bmp"},
};

const PartLook* Look(int part) {
    for (const PartLook& p : kParts)
        if (p.part == part) return &p;
    return nullptr;
}
int StateIndex(int state) { return (state >= 1 && state <= 4) ? state - 1 : 0; }

constexpr MARGINS kContent{3, 3, 3, 3};
constexpr MARGINS kSizing{2, 2, 2, 2};

}  // namespace

bool KnowsClass(std::u16string_view className) { return FoldName(className) == FoldName(u"WINDOW"); }

bool PartDefined(int part, int state) { return Look(part) && state >= 0 && state <= 4; }

std::optional<COLORREF> PartPixel(int part, int state, int x, int y, int w, int h) {
    const PartLook* look = Look(part);
    if (!look || x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
    const bool left = x == 0, right = x == w - 1, top = y == 0, bottom = y == h - 1;
    if ((left || right) && (top || bottom)) return std::nullopt;
    if (left || right || top || bottom) return kBorder;
    const int s = StateIndex(state);
    // The glyph fills the content area inside the margins, pushed one pixel down and right
    // when pressed.
    const int shift = state == CBS_PUSHED ? 1 : 0;
    const int cx = x - kContent.cxLeftWidth - shift, cy = y - kContent.cyTopHeight - shift;
    const int cw = w - kContent.cxLeftWidth - kContent.cxRightWidth;
    const int ch = h - kContent.cyTopHeight - kContent.cyBottomHeight;
    if (cw > 0 && ch > 0 && cx >= 0 && cy >= 0 && cx < cw && cy < ch) {
        const int gx = cx * 7 / cw, gy = cy * 7 / ch;
        if (look->pattern[gy][gx] == '#') return look->glyph[s];
    }
    return look->fill[s];
}

std::optional<COLORREF> Color(int part, int state, int property) {
    const PartLook* look = Look(part);
    if (!look) return std::nullopt;
    switch (property) {
    case TMT_FILLCOLOR: return look->fill[StateIndex(state)];
    case TMT_BORDERCOLOR: return kBorder;
    case TMT_TEXTCOLOR: return look->glyph[StateIndex(state)];
    default: return std::nullopt;
    }
}

std::optional<int> Int(int part, int, int property) {
    if (!Look(part)) return std::nullopt;
    switch (property) {
    case TMT_BORDERSIZE: return 1;
    case TMT_IMAGECOUNT: return 4;
    default: return std::nullopt;
    }
}

std::optional<BOOL> Bool(int part, int, int property) {
    if (!Look(part) || property != TMT_TRANSPARENT) return std::nullopt;
    return TRUE;
}

std::optional<int> Enum(int part, int, int property) {
    if (!Look(part) || property != TMT_BGTYPE) return std::nullopt;
    return BT_BORDERFILL;
}

std::optional<POINT> Position(int part, int state, int property) {
    if (!Look(part) || property != TMT_OFFSET) return std::nullopt;
    return state == CBS_PUSHED ? POINT{1, 1} : POINT{0, 0};
}

std::optional<MARGINS> Margins(int part, int, int property) {
    if (!Look(part)) return std::nullopt;
    if (property == TMT_CONTENTMARGINS) return kContent;
    if (property == TMT_SIZINGMARGINS) return kSizing;
    return std::nullopt;
}

std::optional<std::u16string_view> FileName(int part, int, int property) {
    const PartLook* look = Look(part);
    if (!look || property != TMT_IMAGEFILE) return std::nullopt;
    return look->imageFile;
}

std::optional<int> SysSize(int index) {
    switch (index) {
    case SM_CXBORDER: return 1;
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CXSIZE:
    case SM_CYSIZE: return 25;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 17;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXPADDEDBORDER: return 0;
    default: return std::nullopt;
    }
}

namespace {

void Put16(std::vector<BYTE>& b, unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 24-bit bottom-up DIB of the part's four states stacked top to bottom, transparent
// corners in magenta (the image files' colour key).
std::vector<BYTE> StateStrip(int part) {
    const int w = kPartSide, h = kPartSide * 4;
    std::vector<BYTE> b;
    Put32(b, 40);
    Put32(b, static_cast<unsigned>(w));
    Put32(b, static_cast<unsigned>(h));
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    const int stride = (w * 3 + 3) & ~3;
    for (int y = h - 1; y >= 0; --y) {
        std::vector<BYTE> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < w; ++x) {
            const COLORREF c =
                PartPixel(part, y / kPartSide + 1, x, y % kPartSide, kPartSide, kPartSide).value_or(RGB(255, 0, 255));
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

void AddNamed(std::vector<BYTE>& res, std::u16string_view name, const std::vector<BYTE>& data) {
    std::vector<BYTE> header;
    Put16(header, 0xFFFF);
    Put16(header, 2);  // RT_BITMAP
    for (char16_t c : name) Put16(header, c);
    Put16(header, 0);
    while (header.size() % 4) header.push_back(0);
    Put32(res, static_cast<unsigned>(data.size()));
    Put32(res, static_cast<unsigned>(8 + header.size() + 16));
    res.insert(res.end(), header.begin(), header.end());
    Put32(res, 0);       // DataVersion
    Put16(res, 0x1030);  // MemoryFlags
    Put16(res, 0x0409);  // LanguageId
    Put32(res, 0);       // Version
    Put32(res, 0);       // Characteristics
    res.insert(res.end(), data.begin(), data.end());
    while (res.size() % 4) res.push_back(0);
}

std::vector<BYTE> BuildResources() {
    std::vector<BYTE> res;
    // The empty first entry of the format.
    Put32(res, 0);
    Put32(res, 32);
    Put16(res, 0xFFFF);
    Put16(res, 0);
    Put16(res, 0xFFFF);
    Put16(res, 0);
    for (int i = 0; i < 4; ++i) Put32(res, 0);
    const std::vector<BYTE> close = StateStrip(WP_CLOSEBUTTON);
    AddNamed(res, u"Blue_CloseButton_bmp", close);
    AddNamed(res, u"Blue_HelpButton_bmp", StateStrip(WP_HELPBUTTON));
    AddNamed(res, u"Blue_Button_bmp", close);
    return res;
}

}  // namespace

std::span<const BYTE> ThemeFileResources() {
    static const std::vector<BYTE>* image = new std::vector<BYTE>(BuildResources());
    return *image;
}

}  // namespace win32::detail::style

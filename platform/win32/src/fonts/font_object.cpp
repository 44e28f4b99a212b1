// Realising a LOGFONTW: choosing the face, sizing it as the original sizes fonts, and the
// metrics and glyph pixels of the result.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "freetype_engine.h"
#include "win32/detail/font_engine.h"

namespace win32::detail {
namespace {

// lfHeight 0 asks for "a reasonable default"; we take a 13-pixel cell, the height of the
// dialog font at 96 dpi.
constexpr LONG kDefaultCellHeight = 13;
// Larger requests are clamped so a careless height cannot allocate huge glyph bitmaps.
constexpr LONG kMaxPixelHeight = 1000;

// v * num / den rounded half away from zero, in 64-bit.
LONG RoundScale(long long v, long long num, long long den) {
    if (den <= 0) return 0;
    const long long p = v * num;
    return static_cast<LONG>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

// Decodes the code point starting at text[i]; `units` receives 1 or 2. A lone surrogate
// becomes U+FFFF, which no font maps, so it shows as the default glyph.
char32_t DecodeAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    const char16_t c = text[i];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
        const char16_t d = text[i + 1];
        if (d >= 0xDC00 && d <= 0xDFFF) {
            units = 2;
            return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (d - 0xDC00);
        }
    }
    if (c >= 0xD800 && c <= 0xDFFF) return 0xFFFF;
    return c;
}

struct VerticalMetrics {
    long long winAscent = 0;
    long long winDescent = 0;
    long long lineGap = 0;  // hhea's extra spacing beyond the win ascent and descent
    long long strikePos = 0;
    long long strikeSize = 0;
    WCHAR firstChar = 0x20;
    WCHAR lastChar = 0xFFFC;
};

VerticalMetrics ReadVerticalMetrics(FT_Face face) {
    VerticalMetrics m;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.winAscent = os2->usWinAscent;
        m.winDescent = os2->usWinDescent;
        m.strikePos = os2->yStrikeoutPosition;
        m.strikeSize = os2->yStrikeoutSize;
        m.firstChar = os2->usFirstCharIndex;
        m.lastChar = os2->usLastCharIndex;
    } else {
        m.winAscent = face->ascender;
        m.winDescent = -face->descender;
    }
    if (m.strikeSize <= 0) {
        m.strikeSize = face->units_per_EM / 20;
        m.strikePos = face->units_per_EM / 4;
    }
    if (hhea != nullptr) {
        m.lineGap = std::max<long long>(
            0, hhea->Ascender - hhea->Descender + hhea->Line_Gap - (m.winAscent + m.winDescent));
    }
    return m;
}

}  // namespace

struct FontObject::Impl {
    struct Glyph {
        int advance = 0;
        int left = 0;  // bitmap origin relative to the pen on the baseline
        int top = 0;   // rows above the baseline
        int width = 0;
        int rows = 0;
        std::vector<BYTE> bits;  // one byte per pixel, nonzero = lit
    };

    FT_Face face = nullptr;
    FT_Size size = nullptr;
    // A bold face goes through FreeType's auto-hinter: the faces' own hints snap their stems
    // to one pixel at dialog sizes, which draws bold text as a wider regular weight. A family
    // without a bold face is emboldened as the original simulates bold: each glyph drawn a
    // second time one pixel to the right, one pixel wider.
    FT_Int32 loadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    bool simulateBold = false;
    int ascent = 0;
    RECT underline{};  // relative to the cell top; left and right unused
    RECT strikeOut{};
    std::unordered_map<char32_t, Glyph> glyphs;
    // Advances of the basic plane by code point, in pages of 256 made when first used (-1:
    // not known yet): measuring reads an array, not the glyph table, per character.
    static constexpr int kUnknown = -1;
    std::array<std::unique_ptr<int[]>, 256> advancePages;
    // Beyond the plane, the last code point asked for (emoji tend to repeat).
    char32_t lastAstral = 0;
    int lastAstralAdvance = 0;

    // The advance of a code point. Caller holds the lock.
    int AdvanceOf(char32_t cp) {
        if (cp > 0xFFFF) {
            if (cp != lastAstral) {
                lastAstralAdvance = GlyphOf(cp).advance;
                lastAstral = cp;
            }
            return lastAstralAdvance;
        }
        std::unique_ptr<int[]>& page = advancePages[cp >> 8];
        if (!page) {
            page = std::make_unique<int[]>(256);
            std::fill(page.get(), page.get() + 256, kUnknown);
        }
        int& advance = page[cp & 0xFF];
        if (advance == kUnknown) advance = GlyphOf(cp).advance;
        return advance;
    }

    // Calls fn(index, advance) for each UTF-16 unit of the text: a surrogate pair's advance
    // goes to its first unit and 0 to the second. Caller holds the lock.
    template <typename F>
    void ForEachUnit(std::u16string_view text, F&& fn) {
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n;) {
            const char16_t c = text[i];
            if (c < 0xD800 || c > 0xDFFF) {
                fn(i, AdvanceOf(c));
                ++i;
                continue;
            }
            std::size_t units = 1;
            const char32_t cp = DecodeAt(text, i, units);
            fn(i, AdvanceOf(cp));
            if (units == 2) fn(i + 1, 0);
            i += units;
        }
    }

    static void Embolden(Glyph& g) {
        ++g.advance;
        if (g.width == 0 || g.rows == 0) return;
        const int width = g.width + 1;
        std::vector<BYTE> bits(static_cast<std::size_t>(width) * g.rows, 0);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.bits[static_cast<std::size_t>(y) * g.width + x]) {
                    bits[static_cast<std::size_t>(y) * width + x] = 1;
                    bits[static_cast<std::size_t>(y) * width + x + 1] = 1;
                }
        g.width = width;
        g.bits = std::move(bits);
    }

    // Loads (once) the hinted monochrome glyph of a code point. Caller holds the lock.
    const Glyph& GlyphOf(char32_t cp) {
        auto found = glyphs.find(cp);
        if (found != glyphs.end()) return found->second;
        Glyph g;
        FT_Activate_Size(size);
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, loadFlags) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            const FT_Bitmap& bm = slot->bitmap;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO && bm.buffer != nullptr) {
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.rows = static_cast<int>(bm.rows);
                g.bits.resize(static_cast<std::size_t>(g.width) * g.rows);
                const int pitch = std::abs(bm.pitch);
                for (int y = 0; y < g.rows; ++y) {
                    const unsigned char* row = bm.pitch >= 0 ? bm.buffer + y * pitch
                                                             : bm.buffer + (g.rows - 1 - y) * pitch;
                    for (int x = 0; x < g.width; ++x) {
                        g.bits[static_cast<std::size_t>(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    }
                }
            }
            if (simulateBold) Embolden(g);
        }
        return glyphs.emplace(cp, std::move(g)).first->second;
    }
};

std::shared_ptr<FontObject> FontObject::Create(const LOGFONTW& logFont) {
    std::u16string requested;
    for (int i = 0; i < LF_FACESIZE && logFont.lfFaceName[i] != 0; ++i) requested += logFont.lfFaceName[i];

    const FaceFamily family = ResolveFaceFamily(requested, logFont.lfPitchAndFamily);
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD;
    const bool italic = logFont.lfItalic != 0;
    FaceFile file = FindFaceFile(CandidateFamilies(family), bold, italic);

    FreeTypeEngine& engine = FreeTypeEngine::Instance();
    auto lock = engine.Lock();
    FT_Face face = engine.Face(file.path, file.index);
    if (face == nullptr || face->units_per_EM == 0) return nullptr;

    std::shared_ptr<FontObject> font(new FontObject);
    font->logFont_ = logFont;
    font->file_ = std::move(file);
    font->family_ = family;
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    impl.face = face;
    if (bold && font->file_.bold) impl.loadFlags |= FT_LOAD_FORCE_AUTOHINT;
    impl.simulateBold = bold && !font->file_.bold;

    const VerticalMetrics vm = ReadVerticalMetrics(face);
    const long long upem = face->units_per_EM;
    const long long cellUnits = std::max<long long>(1, vm.winAscent + vm.winDescent);
    const LONG requestedHeight = std::clamp<LONG>(logFont.lfHeight, -kMaxPixelHeight, kMaxPixelHeight);
    LONG ascent = 0;
    LONG descent = 0;
    if (requestedHeight < 0) {
        font->ppem_ = -requestedHeight;
        ascent = RoundScale(vm.winAscent, font->ppem_, upem);
        descent = RoundScale(vm.winDescent, font->ppem_, upem);
    } else {
        const LONG cell = requestedHeight == 0 ? kDefaultCellHeight : requestedHeight;
        font->ppem_ = std::max<LONG>(1, RoundScale(cell, upem, cellUnits));
        ascent = RoundScale(vm.winAscent, cell, cellUnits);
        descent = cell - ascent;
    }

    if (FT_New_Size(face, &impl.size) != 0) {
        impl.size = nullptr;
        return nullptr;
    }
    FT_Activate_Size(impl.size);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->ppem_)) != 0) {
        // Released here: the destructor would take the lock this function holds.
        FT_Done_Size(impl.size);
        impl.size = nullptr;
        return nullptr;
    }
    impl.ascent = ascent;

    TEXTMETRICW& tm = font->metrics_;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmHeight = ascent + descent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - font->ppem_);
    tm.tmExternalLeading = RoundScale(vm.lineGap, font->ppem_, upem);
    tm.tmAveCharWidth = impl.GlyphOf(U'x').advance;
    tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth,
                                       static_cast<LONG>((face->size->metrics.max_advance + 32) >> 6) +
                                           (impl.simulateBold ? 1 : 0));
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = vm.firstChar;
    tm.tmLastChar = vm.lastChar;
    // A character outside the font, so it shows as the default glyph (the .notdef box).
    tm.tmDefaultChar = vm.firstChar > 0 ? static_cast<WCHAR>(vm.firstChar - 1) : 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    const bool fixed = FT_IS_FIXED_WIDTH(face);
    const BYTE familyBits = family == FaceFamily::Mono ? FF_MODERN : family == FaceFamily::Serif ? FF_ROMAN : FF_SWISS;
    tm.tmPitchAndFamily = static_cast<BYTE>(familyBits | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : logFont.lfCharSet;

    // Underline: FreeType gives the stem's centre below the baseline; keep it in the cell.
    const LONG underThick = std::max<LONG>(1, RoundScale(face->underline_thickness, font->ppem_, upem));
    const LONG underPos = RoundScale(-face->underline_position, font->ppem_, upem) - underThick / 2;
    LONG underTop = ascent + std::max<LONG>(1, underPos);
    underTop = std::max<LONG>(0, std::min<LONG>(underTop, tm.tmHeight - underThick));
    impl.underline = RECT{0, underTop, 0, underTop + underThick};
    const LONG strikeThick = std::max<LONG>(1, RoundScale(vm.strikeSize, font->ppem_, upem));
    LONG strikeTop = ascent - RoundScale(vm.strikePos, font->ppem_, upem);
    strikeTop = std::clamp<LONG>(strikeTop, 0, std::max<LONG>(0, tm.tmHeight - strikeThick));
    impl.strikeOut = RECT{0, strikeTop, 0, strikeTop + strikeThick};

    if (requested.empty()) {
        for (char c : font->file_.family) font->faceName_ += static_cast<char16_t>(static_cast<unsigned char>(c));
    } else {
        font->faceName_ = requested;
    }
    return font;
}

FontObject::~FontObject() {
    if (impl_ && impl_->size != nullptr) {
        auto lock = FreeTypeEngine::Instance().Lock();
        FT_Done_Size(impl_->size);
    }
}

int FontObject::Advance(char32_t codePoint) const {
    auto lock = FreeTypeEngine::Instance().Lock();
    return impl_->AdvanceOf(codePoint);
}

ABC FontObject::AbcWidths(char32_t codePoint) const {
    auto lock = FreeTypeEngine::Instance().Lock();
    const Impl::Glyph& g = impl_->GlyphOf(codePoint);
    // Blank glyphs (spaces) have no black part, whatever box FreeType rendered.
    if (std::none_of(g.bits.begin(), g.bits.end(), [](BYTE b) { return b != 0; })) return ABC{0, 0, g.advance};
    return ABC{g.left, static_cast<UINT>(g.width), g.advance - g.left - g.width};
}

void FontObject::UnitAdvances(std::u16string_view text, std::span<int> out) const {
    auto lock = FreeTypeEngine::Instance().Lock();
    // A pair cut by the end of `out` still gives its first unit the pair's advance.
    const std::size_t n = std::min(text.size(), out.size());
    impl_->ForEachUnit(text.substr(0, std::min(text.size(), n + 1)), [&](std::size_t i, int advance) {
        if (i < n) out[i] = advance;
    });
}

int FontObject::TextWidth(std::u16string_view text) const {
    auto lock = FreeTypeEngine::Instance().Lock();
    int width = 0;
    impl_->ForEachUnit(text, [&](std::size_t, int advance) { width += advance; });
    return width;
}

int FontObject::DrawRun(std::u16string_view text, int x, int y, const SpanSink& sink,
                        std::span<const INT> dx) const {
    auto lock = FreeTypeEngine::Instance().Lock();
    // Rows below the cell are drawn: at a cell-height request the face is set a little larger
    // than the cell, and its underscore lands under the descent; only the caller's clip cuts it.
    const int baseline = y + impl_->ascent;
    int pen = x;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        const char32_t cp = DecodeAt(text, i, units);
        const Impl::Glyph& g = impl_->GlyphOf(cp);
        for (int row = 0; row < g.rows; ++row) {
            const int py = baseline - g.top + row;
            if (py < y) continue;
            const BYTE* bits = g.bits.data() + static_cast<std::size_t>(row) * g.width;
            for (int col = 0; col < g.width;) {
                if (!bits[col]) {
                    ++col;
                    continue;
                }
                const int start = col;
                while (col < g.width && bits[col]) ++col;
                sink(pen + g.left + start, py, col - start);
            }
        }
        int step = 0;
        for (std::size_t u = i; u < i + units; ++u) step += u < dx.size() ? dx[u] : (u == i ? g.advance : 0);
        pen += step;
        i += units;
    }
    return pen - x;
}

RECT FontObject::UnderlineRect(int x, int y, int width) const {
    return RECT{x, y + impl_->underline.top, x + width, y + impl_->underline.bottom};
}

RECT FontObject::StrikeOutRect(int x, int y, int width) const {
    return RECT{x, y + impl_->strikeOut.top, x + width, y + impl_->strikeOut.bottom};
}

std::vector<RECT> FontObject::DecorationRects(int x, int y, int width) const {
    std::vector<RECT> rects;
    if (logFont_.lfUnderline) rects.push_back(UnderlineRect(x, y, width));
    if (logFont_.lfStrikeOut) rects.push_back(StrikeOutRect(x, y, width));
    return rects;
}

}  // namespace win32::detail

// The font engine: face aliases, sizing rules, metrics, widths and glyph pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "win32/detail/font_engine.h"

using win32::detail::CandidateFamilies;
using win32::detail::CreateStockFontObject;
using win32::detail::FaceFamily;
using win32::detail::FindFaceFile;
using win32::detail::FontObject;
using win32::detail::ResolveFaceFamily;

namespace {

// Builds a font request with all other fields zero. A positive height asks for the cell height, a
// negative one for the character height.
LOGFONTW MakeLogFont(std::u16string_view face, LONG height, LONG weight = FW_NORMAL, BYTE pitch = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch;
    // The copy adds no terminator; the zeroed struct supplies it. A face name may therefore have
    // at most LF_FACESIZE - 1 units, and nothing here checks that.
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return lf;
}

// A failed creation is recorded by EXPECT_NE, since the ASSERT macros cannot be used in a function
// that returns a value. The null pointer is still returned to the caller.
std::shared_ptr<FontObject> MakeFont(std::u16string_view face, LONG height, LONG weight = FW_NORMAL) {
    auto font = FontObject::Create(MakeLogFont(face, height, weight));
    EXPECT_NE(font, nullptr);
    return font;
}

}  // namespace

TEST(FontAliasTest, KnownFacesMapToTheirFamilies) {
    struct Case {
        std::u16string_view face;
        FaceFamily family;
    };
    // "tahoma" and "CONSOLAS" are spelled in unusual case on purpose: the lookup has to ignore
    // case.
    const Case cases[] = {
        {u"MS Sans Serif", FaceFamily::Sans},   {u"MS Shell Dlg", FaceFamily::Sans},
        {u"MS Shell Dlg 2", FaceFamily::Sans},  {u"Microsoft Sans Serif", FaceFamily::Sans},
        {u"tahoma", FaceFamily::Sans},          {u"Arial", FaceFamily::Sans},
        {u"Verdana", FaceFamily::Sans},         {u"Segoe UI", FaceFamily::Sans},
        {u"", FaceFamily::Sans},                {u"Courier New", FaceFamily::Mono},
        {u"Courier", FaceFamily::Mono},         {u"Lucida Console", FaceFamily::Mono},
        {u"Fixedsys", FaceFamily::Mono},        {u"Terminal", FaceFamily::Mono},
        {u"CONSOLAS", FaceFamily::Mono},        {u"Times New Roman", FaceFamily::Serif},
    };
    for (const Case& c : cases) {
        // The pitch bits must not override a known name.
        EXPECT_EQ(ResolveFaceFamily(c.face, c.face.empty() ? 0 : FF_ROMAN | FIXED_PITCH), c.family)
            << std::string(c.face.begin(), c.face.end());
    }
}

TEST(FontAliasTest, UnknownFacesGoByPitchAndFamily) {
    EXPECT_EQ(ResolveFaceFamily(u"Nonesuch", FF_MODERN), FaceFamily::Mono);
    // Fixed pitch outweighs the family bits: FF_SWISS alone gives Sans, but together with
    // FIXED_PITCH the result is Mono.
    EXPECT_EQ(ResolveFaceFamily(u"Nonesuch", FIXED_PITCH | FF_SWISS), FaceFamily::Mono);
    EXPECT_EQ(ResolveFaceFamily(u"Nonesuch", FF_ROMAN), FaceFamily::Serif);
    EXPECT_EQ(ResolveFaceFamily(u"Nonesuch", FF_SWISS), FaceFamily::Sans);
    EXPECT_EQ(ResolveFaceFamily(u"Nonesuch", 0), FaceFamily::Sans);
    EXPECT_EQ(ResolveFaceFamily(u"", FF_MODERN), FaceFamily::Mono);
}

// Needs the Liberation fonts installed on the machine, as it checks the family of the file really
// chosen.
TEST(FontAliasTest, FacesResolveToLiberationFiles) {
    EXPECT_EQ(MakeFont(u"MS Shell Dlg", -11)->File().family, "Liberation Sans");
    EXPECT_EQ(MakeFont(u"Courier New", -11)->File().family, "Liberation Mono");
    EXPECT_EQ(MakeFont(u"Times New Roman", -11)->File().family, "Liberation Serif");
    auto bold = MakeFont(u"Arial", -11, FW_BOLD);
    EXPECT_EQ(bold->File().family, "Liberation Sans");
    EXPECT_TRUE(bold->File().bold);
    // The step to a bold file lies between FW_MEDIUM (500) and FW_SEMIBOLD (600).
    EXPECT_FALSE(MakeFont(u"Arial", -11, FW_MEDIUM)->File().bold);
    EXPECT_TRUE(MakeFont(u"Arial", -11, FW_SEMIBOLD)->File().bold);
}

TEST(FontAliasTest, MissingFamilyFallsBackToTheNextCandidate) {
    // The first family does not exist, so the search has to move on to the second, which must be
    // installed for the test to pass.
    const std::array<std::string_view, 2> families{"No Such Family QV", "DejaVu Sans"};
    const auto file = FindFaceFile(families, false, false);
    EXPECT_EQ(file.family, "DejaVu Sans");
    EXPECT_FALSE(file.path.empty());
    const auto mono = CandidateFamilies(FaceFamily::Mono);
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_EQ(mono[1], "DejaVu Sans Mono");
}

// For the same number the two signs give different sizes. With 11 the whole cell is 11 pixels
// high; with -11 the cell without its internal leading is 11, so the cell itself is taller.
TEST(FontMetricsTest, HeightSignSelectsCharacterOrCellHeight) {
    for (LONG h : {8, 11, 13, 16, 24, 40}) {
        auto cell = MakeFont(u"MS Shell Dlg", h);
        EXPECT_EQ(cell->Metrics().tmHeight, h) << h;
        auto em = MakeFont(u"MS Shell Dlg", -h);
        const TEXTMETRICW& tm = em->Metrics();
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << h;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_GT(tm.tmInternalLeading, 0);
    }
    // Height 0 asks for the default size, a cell of 13 pixels.
    EXPECT_EQ(MakeFont(u"Arial", 0)->Metrics().tmHeight, 13);
}

TEST(FontMetricsTest, DialogFontMetricsArePlausible) {
    auto font = MakeFont(u"MS Shell Dlg", -11);
    const TEXTMETRICW& tm = font->Metrics();
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // The character height is 11 and the cell is that plus internal leading, so these bounds allow
    // a leading of 1 to 3 pixels.
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 14);
    EXPECT_EQ(tm.tmAveCharWidth, font->Advance(U'x'));
    EXPECT_GE(tm.tmAveCharWidth, 4);
    EXPECT_LE(tm.tmAveCharWidth, 7);
    EXPECT_GE(tm.tmMaxCharWidth, font->Advance(U'W'));
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmBreakChar, u' ');
    EXPECT_LE(tm.tmFirstChar, u' ');
    EXPECT_GE(tm.tmLastChar, u'~');
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    // Variable pitch: the bit named FIXED_PITCH is set, as the original defines it.
    EXPECT_EQ(tm.tmPitchAndFamily, FF_SWISS | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH);
    // The font reports the name it was asked for, not the family that stands in for it; only an
    // empty request reports the real family, as the last check shows.
    EXPECT_EQ(font->FaceName(), u"MS Shell Dlg");

    auto mono = MakeFont(u"Courier New", -13);
    // The bit works in reverse: it is clear for a font whose characters all have the same width.
    EXPECT_EQ(mono->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(mono->Advance(U'i'), mono->Advance(U'W'));
    EXPECT_EQ(MakeFont(u"", -11)->FaceName(), u"Liberation Sans");
}

TEST(FontMetricsTest, StyleFlagsAreReported) {
    LOGFONTW lf = MakeLogFont(u"Arial", -16, FW_BOLD);
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfStrikeOut = TRUE;
    auto font = FontObject::Create(lf);
    ASSERT_NE(font, nullptr);
    const TEXTMETRICW& tm = font->Metrics();
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmStruckOut, 1);
    EXPECT_TRUE(font->File().italic);
    // One rectangle for the underline and one for the strike-out.
    EXPECT_EQ(font->DecorationRects(0, 0, 10).size(), 2u);
}

// Two fonts made separately from the same request must measure alike, so that a layout does not
// depend on which object did the measuring.
TEST(FontWidthsTest, WidthsAreDeterministicAndBoldIsWider) {
    auto a = MakeFont(u"MS Shell Dlg", -11);
    auto b = MakeFont(u"MS Shell Dlg", -11);
    const std::u16string text = u"The quick brown fox";
    // UnitAdvances writes one width per UTF-16 unit into storage the caller has already sized; it
    // cannot grow the vector.
    std::vector<int> wa(text.size()), wb(text.size());
    a->UnitAdvances(text, wa);
    b->UnitAdvances(text, wb);
    EXPECT_EQ(wa, wb);
    EXPECT_EQ(a->TextWidth(text), a->TextWidth(text));
    int sum = 0;
    for (int w : wa) sum += w;
    // The total is the plain sum of the unit widths, with no kerning between letters, so positions
    // added up from units agree with the whole run.
    EXPECT_EQ(a->TextWidth(text), sum);
    EXPECT_GT(MakeFont(u"MS Shell Dlg", -11, FW_BOLD)->TextWidth(text), a->TextWidth(text));
    EXPECT_GT(MakeFont(u"MS Shell Dlg", -20)->TextWidth(text), a->TextWidth(text));
}

TEST(FontWidthsTest, SurrogatePairsAndMissingGlyphs) {
    auto font = MakeFont(u"Arial", -13);
    const std::u16string pair = u"a\U0001D400b";  // a mathematical bold A between two letters
    // The text has four units: a, the two surrogates, b. The first surrogate carries the advance
    // of the pair and the second gets 0; starting at -1 proves that the 0 was written.
    std::vector<int> w(pair.size(), -1);
    font->UnitAdvances(pair, w);
    EXPECT_EQ(w[0], font->Advance(U'a'));
    EXPECT_EQ(w[1], font->Advance(U'\U0001D400'));
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], font->Advance(U'b'));
    // A character the face lacks and a lone surrogate both show the default box.
    const int box = font->Advance(U'\U0010FFFD');
    EXPECT_GT(box, 0);
    std::vector<int> lone(1);
    font->UnitAdvances(u"\xD800", lone);
    EXPECT_EQ(lone[0], box);
    int lit = 0;
    // The callback receives horizontal runs of n pixels. Adding them up shows that the box is
    // really drawn and not merely given a width.
    font->DrawRun(u"\U0010FFFD", 0, 0, [&](int, int, int n) { lit += n; });
    EXPECT_GT(lit, 0);
}

// Advances come from a table per font once measured; they must stay each glyph's own (the ABC
// widths read the glyph itself), in every page of the plane, for pairs, and per font.
TEST(FontWidthsTest, CachedAdvancesAreEachFontsGlyphAdvances) {
    // The fonts differ in weight or in size only, so a width table shared between them would give
    // wrong results for at least one.
    auto regular = MakeFont(u"Arial", -13);
    auto bold = MakeFont(u"Arial", -13, FW_BOLD);
    auto large = MakeFont(u"Arial", -24);
    // Mixes characters from far-apart code ranges, a surrogate pair and a lone surrogate, and
    // repeats W and the pair within the run. The blank after \xD800 ends the hex escape and keeps
    // that surrogate unpaired.
    const std::u16string text = u"Wi\u00E9\u20AC\u4E2D\U0001F600m\xD800 \u00DFW\U0001F600";
    for (int pass = 0; pass < 2; ++pass)  // measured first, then from the table
        for (const auto& font : {regular, bold, large}) {
            std::vector<int> units(text.size(), -1);
            font->UnitAdvances(text, units);
            int sum = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t c = text[i];
                // A pair is a high surrogate directly followed by a low one; the bounds check
                // comes before text[i + 1] is read.
                const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                                  text[i + 1] <= 0xDFFF;
                // For the pair D83D DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
                // lone surrogate is looked up as U+FFFF, a noncharacter, and so is expected to
                // measure as the default box.
                const char32_t cp = pair ? 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00)
                                         : (c >= 0xD800 && c <= 0xDFFF ? U'\uFFFF' : c);
                const ABC abc = font->AbcWidths(cp);
                // abcB is unsigned while abcA and abcC may be negative where a glyph overhangs;
                // the cast keeps the sum in signed arithmetic.
                const int own = abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
                EXPECT_EQ(units[i], own) << "pass " << pass << ", unit " << i;
                EXPECT_EQ(font->Advance(cp), own);
                sum += own;
                if (pair) {
                    // The increment steps over the low surrogate, so that the loop does not take
                    // it for a lone one.
                    EXPECT_EQ(units[++i], 0);
                }
            }
            EXPECT_EQ(font->TextWidth(text), sum);
        }
    // Guards the comparison above: if both sizes gave equal widths, mixing up the tables would go
    // unnoticed.
    EXPECT_NE(regular->Advance(U'W'), large->Advance(U'W'));
    // A pair cut by the end of the output still gives its first unit the pair's advance.
    std::vector<int> cut(1, -1);
    // Two units go in but there is room for one result. The output size limits what is written,
    // while the second unit is still read to complete the pair.
    regular->UnitAdvances(u"\U0001F600", cut);
    EXPECT_EQ(cut[0], regular->Advance(U'\U0001F600'));
}

TEST(FontWidthsTest, AbcWidthsAddUpToTheAdvance) {
    auto font = MakeFont(u"Times New Roman", -16);
    for (char32_t c : {U'A', U'f', U'j', U'W', U' '}) {
        const ABC abc = font->AbcWidths(c);
        EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, font->Advance(c));
    }
    // A blank has no ink, so its black width is 0 and the whole advance lies in the other two
    // parts.
    EXPECT_EQ(font->AbcWidths(U' ').abcB, 0u);
    EXPECT_GT(font->AbcWidths(U'W').abcB, 0u);
}

// Draws into a buffer larger than the text and checks that no pixel leaves the cell: the text
// width across, tmHeight down. Callers that repaint just the cell rely on this bound.
TEST(FontRasterTest, GlyphPixelsStayInsideTheCell) {
    auto font = MakeFont(u"MS Shell Dlg", -11);
    const TEXTMETRICW& tm = font->Metrics();
    const std::u16string text = u"Ágjy|W";
    // The origin is moved away from 0 so that ink left of or above the cell still has valid
    // coordinates and is noticed.
    const int x0 = 3, y0 = 2;
    const int width = font->TextWidth(text);
    const int bufW = width + 10, bufH = tm.tmHeight + 6;
    std::vector<int> buffer(static_cast<std::size_t>(bufW * bufH), 0);
    bool outside = false;
    const int advance = font->DrawRun(text, x0, y0, [&](int x, int y, int n) {
        for (int i = 0; i < n; ++i) {
            if (x + i < x0 || x + i >= x0 + width || y < y0 || y >= y0 + tm.tmHeight) {
                outside = true;
                // Stray pixels are only flagged, not stored, since their index could lie outside
                // the buffer.
                continue;
            }
            buffer[static_cast<std::size_t>(y * bufW + x + i)] = 1;
        }
    });
    EXPECT_EQ(advance, width);
    EXPECT_FALSE(outside);
    int lit = 0;
    for (int v : buffer) lit += v;
    // An empty drawing would pass the check for stray pixels, so some ink is required as well.
    EXPECT_GT(lit, 20);
    // The descenders of g, j and y reach below the baseline.
    bool belowBaseline = false;
    // y0 is the top of the cell, so y0 + tmAscent is the first row below the baseline.
    for (int y = y0 + tm.tmAscent; y < y0 + tm.tmHeight; ++y) {
        for (int x = 0; x < bufW; ++x) belowBaseline |= buffer[static_cast<std::size_t>(y * bufW + x)] != 0;
    }
    EXPECT_TRUE(belowBaseline);

    // The same run twice gives the same pixels.
    std::vector<std::array<int, 3>> first, second;
    font->DrawRun(text, 0, 0, [&](int x, int y, int n) { first.push_back({x, y, n}); });
    font->DrawRun(text, 0, 0, [&](int x, int y, int n) { second.push_back({x, y, n}); });
    // The vectors compare in order, so the runs must also arrive in the same sequence.
    EXPECT_EQ(first, second);
}

TEST(FontRasterTest, ExplicitDistancesPlaceEachGlyph) {
    auto font = MakeFont(u"Courier New", -13);
    // One distance per unit replaces the font's own advance, so the run is 40 + 40 = 80 wide
    // whatever the letters measure.
    const std::array<INT, 2> dx{40, 40};
    int maxX = 0;
    const int advance = font->DrawRun(u"ll", 0, 0, [&](int x, int, int n) { maxX = std::max(maxX, x + n); }, dx);
    EXPECT_EQ(advance, 80);
    // The second letter starts at 40. With their own widths both letters would end well before
    // that at this size, so ink beyond 40 proves that it was moved.
    EXPECT_GT(maxX, 40);
}

TEST(FontRasterTest, UnderlineAndStrikeOutLieInTheCell) {
    for (LONG h : {-8, -11, -16, -32}) {
        auto font = MakeFont(u"Arial", h);
        const TEXTMETRICW& tm = font->Metrics();
        // The arguments are the left edge, the top of the cell and the width: 5 + 30 gives the
        // right edge 35, and the baseline is at 10 + tmAscent. Even the smallest font must keep a
        // line at least one pixel thick.
        const RECT u = font->UnderlineRect(5, 10, 30);
        EXPECT_EQ(u.left, 5);
        EXPECT_EQ(u.right, 35);
        EXPECT_GE(u.top, 10 + tm.tmAscent) << h;  // below the baseline
        EXPECT_LE(u.bottom, 10 + tm.tmHeight) << h;
        EXPECT_GT(u.bottom, u.top);
        const RECT s = font->StrikeOutRect(5, 10, 30);
        EXPECT_LT(s.top, 10 + tm.tmAscent) << h;  // above the baseline
        EXPECT_GT(s.top, 10);
        EXPECT_GT(s.bottom, s.top);
    }
    // UnderlineRect and StrikeOutRect answer for any font, but DecorationRects returns only the
    // lines the font was created with, here none.
    EXPECT_TRUE(MakeFont(u"Arial", -11)->DecorationRects(0, 0, 10).empty());
}

TEST(FontStockTest, StockFontsHaveTheirOriginalShapes) {
    auto system = CreateStockFontObject(13);  // SYSTEM_FONT
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(system->Metrics().tmHeight, 16);
    EXPECT_EQ(system->FaceName(), u"System");
    auto gui = CreateStockFontObject(17);  // DEFAULT_GUI_FONT
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->LogFont().lfHeight, -11);
    EXPECT_EQ(gui->FaceName(), u"MS Shell Dlg");
    // The fixed stock fonts must all resolve to the monospaced family.
    for (int id : {10, 11, 16}) {  // OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT
        auto fixed = CreateStockFontObject(id);
        ASSERT_NE(fixed, nullptr) << id;
        EXPECT_EQ(fixed->Family(), FaceFamily::Mono) << id;
    }
    EXPECT_EQ(CreateStockFontObject(10)->Metrics().tmCharSet, OEM_CHARSET);
    EXPECT_NE(CreateStockFontObject(12), nullptr);  // ANSI_VAR_FONT
    EXPECT_NE(CreateStockFontObject(14), nullptr);  // DEVICE_DEFAULT_FONT
    EXPECT_EQ(CreateStockFontObject(15), nullptr);  // DEFAULT_PALETTE is no font
    // Index 0 is WHITE_BRUSH: a valid stock object, but not a font, so the result is null as for
    // the palette.
    EXPECT_EQ(CreateStockFontObject(0), nullptr);
}

TEST(FontEngineTest, ExtremeHeightsAreClampedNotFatal) {
    // The smallest LONG cannot be negated within 32 bits, so taking the character height by
    // flipping the sign would overflow. It is written as a difference because 2147483648 does not
    // fit in an int.
    for (LONG h : {LONG{-2147483647 - 1}, LONG{2147483647}, LONG{-1}, LONG{1}}) {
        auto font = FontObject::Create(MakeLogFont(u"Arial", h));
        ASSERT_NE(font, nullptr) << h;
        EXPECT_GT(font->Metrics().tmHeight, 0);
        // Huge requests must come out at 2000 pixels or less, and heights of 1 and -1 must still
        // give a cell of at least one pixel.
        EXPECT_LE(font->Metrics().tmHeight, 2000);
    }
}

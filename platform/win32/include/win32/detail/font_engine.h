// The font engine behind HFONT: a LOGFONTW realised as a real face through fontconfig and
// FreeType, with the metrics, widths and glyph pixels the text functions need.
//
// Glyphs are hinted and rendered in monochrome (no smoothing, as the classic desktop draws
// dialog text), so every lit pixel is exactly the text colour and widths are whole pixels.
// Kerning is off. Everything here is thread-safe: FreeType calls run under one lock.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"
#include "win32/fonts.h"
#include "win32/detail/text_layout.h"

namespace win32::detail {

// The three real families the original's faces map to.
enum class FaceFamily { Sans, Mono, Serif };

// The alias table: a known face name maps to its family; an unknown one goes by the pitch
// and family bits (FF_MODERN or FIXED_PITCH mono, FF_ROMAN serif, otherwise sans).
FaceFamily ResolveFaceFamily(std::u16string_view faceName, BYTE pitchAndFamily);

// The fontconfig family names tried for a family, best first (Liberation, then DejaVu).
std::span<const std::string_view> CandidateFamilies(FaceFamily family);

// A font file found through fontconfig.
struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;  // the family fontconfig reports for the file
    bool bold = false;
    bool italic = false;
};

// The first of `families` that fontconfig really has, in the requested style; results are
// cached. Without any of them, the closest face fontconfig has; empty path when
// fontconfig has no font at all.
FaceFile FindFaceFile(std::span<const std::string_view> families, bool bold, bool italic);

// Receives the lit pixels of a glyph run as horizontal spans [x, x + length) on row y.
using SpanSink = std::function<void(int x, int y, int length)>;

class FontObject {
public:
    // Sizes: lfHeight < 0 is the character (em) height in pixels, lfHeight > 0 the cell
    // height (ascent + descent), and 0 is taken as a 13-pixel cell. lfWidth is ignored
    // (glyphs keep their natural aspect). A weight of FW_SEMIBOLD or more selects the bold
    // face. Null when no font file can be found or loaded.
    static std::shared_ptr<FontObject> Create(const LOGFONTW& logFont);

    ~FontObject();
    FontObject(const FontObject&) = delete;
    FontObject& operator=(const FontObject&) = delete;

    // The LOGFONTW as requested (GetObjectW of the font).
    const LOGFONTW& LogFont() const { return logFont_; }
    // tmAveCharWidth is the advance of 'x', as the original documents the field.
    const TEXTMETRICW& Metrics() const { return metrics_; }
    // The face name GetTextFaceW reports: the requested name, or the real family's name
    // when none was given.
    const std::u16string& FaceName() const { return faceName_; }
    // The real face behind the font.
    const FaceFile& File() const { return file_; }
    FaceFamily Family() const { return family_; }
    int PixelsPerEm() const { return ppem_; }

    // The hinted advance of a code point in whole pixels (the default glyph's when the
    // font lacks it).
    int Advance(char32_t codePoint) const;
    // The A, B and C widths of a code point (GetCharABCWidthsW).
    ABC AbcWidths(char32_t codePoint) const;
    // Advance per UTF-16 unit: a surrogate pair's advance goes to its first unit and 0 to the
    // second; a lone surrogate is drawn as the default glyph.
    void UnitAdvances(std::u16string_view text, std::span<int> out) const;
    int TextWidth(std::u16string_view text) const;

    // Draws a run with its cell's top-left at (x, y) (TA_TOP | TA_LEFT); `dx`, when not
    // empty, gives the distance from each unit's origin to the next (ExtTextOutW's lpDx),
    // otherwise the advances are used. Returns the pen advance of the run. No pixel lies
    // above the cell (hinting can push an accent a row above the ascent); below it glyphs
    // are drawn whole, as they may overhang sideways as their ABC widths say, and only the
    // caller's clip cuts them. Underline and strike-out are not drawn here: see
    // DecorationRects.
    int DrawRun(std::u16string_view text, int x, int y, const SpanSink& sink,
                std::span<const INT> dx = {}) const;

    // The line under or through a run of `width` pixels whose cell starts at (x, y).
    RECT UnderlineRect(int x, int y, int width) const;
    RECT StrikeOutRect(int x, int y, int width) const;
    // The underline and strike-out rectangles the font's own style asks for.
    std::vector<RECT> DecorationRects(int x, int y, int width) const;

    struct Impl;

private:
    FontObject() = default;
    LOGFONTW logFont_{};
    TEXTMETRICW metrics_{};
    std::u16string faceName_;
    FaceFile file_;
    FaceFamily family_ = FaceFamily::Sans;
    int ppem_ = 0;
    std::unique_ptr<Impl> impl_;
};

// The stock fonts by their GetStockObject id (OEM_FIXED_FONT 10, ANSI_FIXED_FONT 11,
// ANSI_VAR_FONT 12, SYSTEM_FONT 13, DEVICE_DEFAULT_FONT 14, SYSTEM_FIXED_FONT 16,
// DEFAULT_GUI_FONT 17); null for any other id.
std::shared_ptr<FontObject> CreateStockFontObject(int stockId);
// The LOGFONTW behind a stock font id (false for other ids).
bool StockFontLogFont(int stockId, LOGFONTW& out);

// Measures text for the layout functions with a realised font.
class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(const FontObject& font) : font_(font) {}
    void Advances(std::u16string_view text, std::span<int> out) const override {
        font_.UnitAdvances(text, out);
    }
    int Height() const override { return font_.Metrics().tmHeight; }
    int ExternalLeading() const override { return font_.Metrics().tmExternalLeading; }
    int AverageCharWidth() const override { return font_.Metrics().tmAveCharWidth; }

private:
    const FontObject& font_;
};

}  // namespace win32::detail

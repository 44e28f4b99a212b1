// The layout of DrawTextW/DrawTextExW, TabbedTextOutW and GetTabbedTextExtentW as pure
// functions over a measuring interface, so they need no device context: the device-context
// functions measure with the selected font and then draw the runs this produces.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"
#include "win32/fonts.h"

namespace win32::detail {

// What the layout needs to know about a font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance of each UTF-16 unit of `text` (out.size() == text.size()).
    virtual void Advances(std::u16string_view text, std::span<int> out) const = 0;
    virtual int Height() const = 0;            // tmHeight
    virtual int ExternalLeading() const = 0;   // tmExternalLeading
    virtual int AverageCharWidth() const = 0;  // tmAveCharWidth, for tab stops
};

// A piece of a line drawn with one TextOut at (x, y), the top-left of its cell. Tabs split
// a line into runs.
struct TextRun {
    std::u16string text;
    int x = 0;
    int y = 0;
    int width = 0;
};

// A character marked by an & prefix: the span [x, x + width) of the line whose cell
// starts at y is underlined with the font's underline.
struct PrefixUnderline {
    int x = 0;
    int y = 0;
    int width = 0;
};

struct DrawTextLayout {
    std::vector<TextRun> runs;
    std::vector<PrefixUnderline> underlines;
    // DrawText's return value: the text height, or with DT_SINGLELINE and DT_VCENTER or
    // DT_BOTTOM the offset from the rectangle's top to the bottom of the text.
    int height = 0;
    // With DT_CALCRECT, the rectangle the text needs (left and top kept); otherwise the
    // rectangle given.
    RECT rect{};
    // Whether the runs are clipped to `clipRect` (the rectangle given) when drawn.
    bool clip = true;
    RECT clipRect{};
    // False with DT_PREFIXONLY (only the underlines are drawn) and with DT_CALCRECT.
    bool drawGlyphs = true;
    // The text as displayed, in the caller's terms (& prefixes kept), when an ellipsis or
    // a left-out last line changed it. `textModified` says the caller's buffer must get it
    // (DT_MODIFYSTRING with DT_END_ELLIPSIS or DT_PATH_ELLIPSIS): see WriteBackModifiedText.
    bool textModified = false;
    std::u16string modifiedText;
    // DRAWTEXTPARAMS.uiLengthDrawn: the units processed (the text's length, or the start of
    // the first line left out below the rectangle).
    UINT lengthDrawn = 0;
};

// Lays out `text` in `rect` for DrawTextExW (`params` may be null, as DrawTextW passes it;
// with DT_TABSTOP the tab length then comes from bits 8-15 of the format, which carry no
// other flag). DT_INTERNAL is the caller's business (it measures with the system font);
// DT_RTLREADING and DT_NOFULLWIDTHCHARBREAK change nothing.
DrawTextLayout LayoutDrawText(std::u16string_view text, const RECT& rect, UINT format,
                              const DRAWTEXTPARAMS* params, const TextMeasurer& measurer);

// Writes a modified text back into the caller's buffer without ever passing its end;
// `buffer` is what the caller owns (the text's units, plus its terminator when the length
// was -1). Terminates it when there is room. Returns the units written before the
// terminator.
std::size_t WriteBackModifiedText(std::span<WCHAR> buffer, std::u16string_view modified);

// TabbedTextOutW's layout: runs drawn from (x, y), tabs stopping at the positions given
// relative to `tabOrigin`. No stops: every 8 average character widths; one stop: every
// that many pixels. Tabs past the last of several stops advance to the next multiple of
// the last stop's distance from the origin. Negative stops count by their magnitude.
struct TabbedTextLayout {
    std::vector<TextRun> runs;
    SIZE extent{};  // width from x to the end of the text, and the line height
};
TabbedTextLayout LayoutTabbedText(std::u16string_view text, int x, int y,
                                  std::span<const INT> tabStops, int tabOrigin,
                                  const TextMeasurer& measurer);

// GetTabbedTextExtentW: the width and height of the text, tabs from origin 0.
SIZE TabbedTextExtent(std::u16string_view text, std::span<const INT> tabStops,
                      const TextMeasurer& measurer);

}  // namespace win32::detail

// The font and state a device context's text functions work with.
#pragma once

#include <memory>
#include <string_view>

#include "win32/detail/dc_object.h"
#include "win32/detail/font_engine.h"

namespace win32::detail {

// The context's selected font, or the stock system font when none was selected; null for
// a bad context (or when no font can be loaded at all).
std::shared_ptr<FontObject> SelectedFont(HDC hdc);
std::shared_ptr<FontObject> SystemFont();

// Draws a run of text with its cell's top-left at logical (x, y): the glyphs in the text
// colour, the font's underline and strike-out, the cell's background first when `opaque`,
// everything limited to `clip` when given. Returns the run's advance.
int DrawTextRun(HDC hdc, const FontObject& font, std::u16string_view text, int x, int y, bool opaque,
                const RECT* clip, std::span<const INT> dx = {});

// A text argument with a length of -1 meaning "up to the terminator".
std::u16string_view TextArgument(LPCWSTR text, int length);

}  // namespace win32::detail

// HFONT objects and the fonts of device contexts.
#include <cstring>
#include <mutex>

#include "text_context.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

namespace win32::detail {

std::shared_ptr<FontObject> SystemFont() {
    static std::shared_ptr<FontObject> font = CreateStockFontObject(SYSTEM_FONT);
    return font;
}

std::shared_ptr<FontObject> SelectedFont(HDC hdc) {
    DcState* state = DcStateOf(hdc);
    if (!state) return nullptr;
    if (state->font) {
        if (auto font = FontOf(state->font)) return font;
    }
    return SystemFont();
}

// GetObjectW of a font: its LOGFONTW, cut to the buffer.
int GetFontObjectInfo(const FontObject& font, int size, void* buffer) {
    if (!buffer) return static_cast<int>(sizeof(LOGFONTW));
    if (size <= 0) return 0;
    int n = size < static_cast<int>(sizeof(LOGFONTW)) ? size : static_cast<int>(sizeof(LOGFONTW));
    std::memcpy(buffer, &font.LogFont(), static_cast<std::size_t>(n));
    return n;
}

std::u16string_view TextArgument(LPCWSTR text, int length) {
    if (!text) return {};
    return length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(length));
}

}  // namespace win32::detail

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (!logFont) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto font = win32::detail::FontObject::Create(*logFont);
    if (!font) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return win32::detail::CreateFontHandle(std::move(font));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) {
        std::size_t i = 0;
        for (; faceName[i] && i + 1 < std::size(lf.lfFaceName); ++i) lf.lfFaceName[i] = faceName[i];
        lf.lfFaceName[i] = 0;
    }
    return CreateFontIndirectW(&lf);
}

// DrawText and DrawTextEx: the layout measured with the context's font, then drawn run by run.
#include "text_context.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/text_output.h"

int DrawTextExW(HDC hdc, LPWSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params) {
    win32::detail::DcState* state = win32::detail::DcStateOf(hdc);
    if (!state || !rect || (!text && length != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto font = (format & DT_INTERNAL) != 0 ? win32::detail::SystemFont() : win32::detail::SelectedFont(hdc);
    if (!font) return 0;
    std::u16string_view view = win32::detail::TextArgument(text, length);
    win32::detail::FontMeasurer measurer(*font);
    auto layout = win32::detail::LayoutDrawText(view, *rect, format, params, measurer);
    if (params) params->uiLengthDrawn = layout.lengthDrawn;
    if (layout.textModified && (format & DT_MODIFYSTRING) != 0 && text) {
        // The caller's buffer holds the text and, when its length was -1, its terminator.
        std::size_t owned = view.size() + (length < 0 ? 1 : 0);
        win32::detail::WriteBackModifiedText(std::span<WCHAR>(text, owned), layout.modifiedText);
    }
    if ((format & DT_CALCRECT) != 0) {
        *rect = layout.rect;
        return layout.height;
    }
    win32::detail::RecordCall(hdc, "DrawTextW",
                              {rect->left, rect->top, rect->right, rect->bottom, static_cast<std::int64_t>(format)},
                              view);
    const RECT* clip = layout.clip ? &layout.clipRect : nullptr;
    bool opaque = state->bkMode == OPAQUE;
    if (layout.drawGlyphs) {
        for (const auto& run : layout.runs)
            win32::detail::DrawTextRun(hdc, *font, run.text, run.x, run.y, opaque, clip);
    }
    for (const auto& line : layout.underlines) {
        RECT u = font->UnderlineRect(line.x, line.y, line.width);
        if (clip) {
            if (u.left < clip->left) u.left = clip->left;
            if (u.right > clip->right) u.right = clip->right;
            if (u.top < clip->top) u.top = clip->top;
            if (u.bottom > clip->bottom) u.bottom = clip->bottom;
        }
        int w = u.right - u.left, h = u.bottom - u.top;
        if (w <= 0 || h <= 0) continue;
        std::vector<BYTE> full(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 255);
        win32::detail::DrawTextPixels(hdc, u.left, u.top, w, h, full.data());
    }
    return layout.height;
}

int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    // DT_MODIFYSTRING writes into the caller's text, as the original does.
    return DrawTextExW(hdc, const_cast<LPWSTR>(text), length, rect, format, nullptr);
}

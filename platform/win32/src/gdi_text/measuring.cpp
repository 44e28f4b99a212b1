// Text metrics and extents of the context's font.
#include <vector>

#include "text_context.h"
#include "win32/error_codes.h"
#include "win32/text_output.h"

using win32::detail::SelectedFont;
using win32::detail::TextArgument;

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    auto font = SelectedFont(hdc);
    if (!font || !metrics) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *metrics = font->Metrics();
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    auto font = SelectedFont(hdc);
    if (!font || !size || length < 0 || (!text && length > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    size->cx = font->TextWidth(TextArgument(text, length));
    size->cy = font->Metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT dx, SIZE* size) {
    auto font = SelectedFont(hdc);
    if (!font || !size || length < 0 || (!text && length > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string_view view = TextArgument(text, length);
    std::vector<int> advances(view.size());
    font->UnitAdvances(view, advances);
    int total = 0;
    int fitting = 0;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        total += advances[i];
        if (dx) dx[i] = total;  // the extent up to and including each unit
        if (total <= maxExtent) fitting = static_cast<int>(i) + 1;
    }
    if (fit) *fit = fitting;
    size->cx = total;
    size->cy = font->Metrics().tmHeight;
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths) {
    auto font = SelectedFont(hdc);
    if (!font || !widths || last < first) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (UINT c = first; c <= last; ++c) widths[c - first] = font->Advance(static_cast<char32_t>(c));
    return TRUE;
}

BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths) {
    auto font = SelectedFont(hdc);
    if (!font || !widths || last < first) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (UINT c = first; c <= last; ++c) widths[c - first] = font->AbcWidths(static_cast<char32_t>(c));
    return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR faceName) {
    auto font = SelectedFont(hdc);
    if (!font) return 0;
    const std::u16string& name = font->FaceName();
    if (!faceName) return static_cast<int>(name.size()) + 1;
    if (count <= 0) return 0;
    int n = static_cast<int>(name.size()) < count - 1 ? static_cast<int>(name.size()) : count - 1;
    for (int i = 0; i < n; ++i) faceName[i] = name[static_cast<std::size_t>(i)];
    faceName[n] = 0;
    return n;
}

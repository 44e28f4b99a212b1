// Disabled text as the classic look draws it: the highlight one pixel down and right, the
// shadow over it, transparently. The context's colours and background mode are kept.
#pragma once

#include <string>

#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/rect_functions.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"

namespace win32::detail {

inline void DrawEmbossedText(HDC hdc, const std::u16string& text, RECT box, UINT format) {
    const auto length = static_cast<int>(text.size());
    const int mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT shifted = box;
    OffsetRect(&shifted, 1, 1);
    DrawTextW(hdc, text.c_str(), length, &shifted, format);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    DrawTextW(hdc, text.c_str(), length, &box, format);
    SetTextColor(hdc, old);
    SetBkMode(hdc, mode);
}

}  // namespace win32::detail

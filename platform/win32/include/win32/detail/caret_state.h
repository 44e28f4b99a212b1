// The caret of a thread, for painting and for drawing by the graphics area.
#pragma once

#include "win32/base_types.h"

namespace win32::detail {

struct CaretState {
    HWND owner = nullptr;  // null: no caret
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};
    POINT position{0, 0};
    int hideCount = 1;  // a new caret is hidden
};

// The calling thread's caret.
CaretState CurrentCaret();
// Painting hides the caret of the window being painted, and shows it again afterwards.
void HideCaretForPaint(HWND hwnd);
void ShowCaretAfterPaint(HWND hwnd);
void ForgetCaretOwner(HWND hwnd);

}  // namespace win32::detail

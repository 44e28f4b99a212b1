// The calling thread's caret as the user would see it, for tests and the gallery.
#pragma once

#include "win32/base_types.h"

namespace qvtest {

struct CaretView {
    HWND owner = nullptr;  // null: the thread has no caret
    POINT position{0, 0};  // client coordinates of the owner
    SIZE size{0, 0};
    int hideCount = 0;     // 0: shown
    bool Visible() const { return owner && hideCount == 0; }
};

CaretView Caret();

}  // namespace qvtest

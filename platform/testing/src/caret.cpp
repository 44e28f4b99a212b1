#include "qvtest/caret.h"

#include "win32/detail/caret_state.h"

namespace qvtest {

CaretView Caret() {
    win32::detail::CaretState c = win32::detail::CurrentCaret();
    CaretView v;
    if (!c.owner) return v;
    v.owner = c.owner;
    v.position = c.position;
    v.size = c.size;
    v.hideCount = c.hideCount;
    return v;
}

}  // namespace qvtest

#include "qvtest/limits.h"

#include "win32/detail/gdi_object.h"
#include "win32/detail/scroll_bar_state.h"
#include "win32/detail/window_registry.h"

namespace qvtest {

void SetGdiObjectLimit(std::size_t limit) { win32::detail::SetGdiObjectLimit(limit); }
void SetWindowLimit(std::size_t limit) { win32::detail::SetWindowLimit(limit); }
std::size_t ScrollBarRecordCount() { return win32::detail::ScrollBarRecordCount(); }

}  // namespace qvtest

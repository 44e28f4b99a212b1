// The columns of a tree node's display text: the parts between its tabs.
#pragma once

#include <vector>

#include "mfc/cstring.h"

namespace qv::detail {

// Empty parts are dropped, except a first one when `keepEmptyFirst` (the drawing keeps the
// first column's place even when it has no text).
std::vector<CString> SplitAtTabs(const CString& text, bool keepEmptyFirst);

}  // namespace qv::detail

// The platform's limits and the records it keeps per window, for tests of a host under load.
#pragma once

#include <cstddef>

namespace qvtest {

// How many GDI objects (stock objects aside) and windows the process may hold at once; a
// create call past it fails as the original does at its quotas. A reset restores the
// defaults (65,536 of each).
void SetGdiObjectLimit(std::size_t limit);
void SetWindowLimit(std::size_t limit);

// How many windows have a record of their standard scroll bars.
std::size_t ScrollBarRecordCount();

}  // namespace qvtest

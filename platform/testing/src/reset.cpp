#include "qvtest/reset.h"

#include "win32/detail/platform_state.h"

namespace qvtest {

void ResetPlatform() { win32::detail::ResetPlatformState(); }

}  // namespace qvtest

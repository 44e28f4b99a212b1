#include "qvtest/reset.h"

#include "qvtest/kernel_objects.h"
#include "win32/detail/platform_state.h"

namespace qvtest {

void ResetPlatform() {
    UsePrivateKernelNamespace();
    win32::detail::ResetPlatformState();
}

}  // namespace qvtest

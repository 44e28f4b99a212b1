// Resets every piece of platform state (clock, screen, registry, windows, modules, ...)
// to the state of a freshly started process.
#pragma once

namespace qvtest {

void ResetPlatform();

}  // namespace qvtest

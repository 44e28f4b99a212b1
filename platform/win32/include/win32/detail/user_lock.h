// The lock over the window manager's tables (windows, classes, screen).
//
// It is held only for short bookkeeping and never while a window procedure runs, so a
// procedure may call back into the window manager freely.
#pragma once

#include <mutex>

namespace win32::detail {

std::recursive_mutex& UserMutex();

class UserLock {
public:
    UserLock() : lock_(UserMutex()) {}

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace win32::detail

#include "win32/detail/user_lock.h"

namespace win32::detail {

std::recursive_mutex& UserMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace win32::detail

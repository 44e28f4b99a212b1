// RegisterWindowMessageW: one number per name (without regard to case) in 0xC000-0xFFFF.
#include <string>
#include <vector>

#include "win32/detail/name_fold.h"
#include "win32/detail/user_lock.h"
#include "win32/error_codes.h"
#include "win32/messages.h"

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr size_t kCapacity = 0x10000 - kFirstRegisteredMessage;

std::vector<std::u16string>& Names() {
    static std::vector<std::u16string> names;  // folded; the index gives the number
    return names;
}

// Registered messages are not reset between tests: as on a real desktop they live for the
// whole session, and libraries keep the numbers they were given once.

}  // namespace

UINT RegisterWindowMessageW(LPCWSTR lpString) {
    if (!lpString || !*lpString) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string folded = win32::detail::FoldName(lpString);
    win32::detail::UserLock lock;
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == folded) return kFirstRegisteredMessage + static_cast<UINT>(i);
    if (names.size() >= kCapacity) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.push_back(std::move(folded));
    return kFirstRegisteredMessage + static_cast<UINT>(names.size() - 1);
}

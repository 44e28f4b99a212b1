// RegisterClipboardFormatW and GetClipboardFormatNameW: one number per name (without regard
// to case) in 0xC000-0xFFFF, keeping the spelling first registered.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "win32/clipboard.h"
#include "win32/detail/name_fold.h"
#include "win32/error_codes.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr size_t kCapacity = 0x10000 - kFirstRegisteredFormat;

struct Name {
    std::u16string folded;
    std::u16string spelling;
};

struct Formats {
    std::mutex mutex;
    std::vector<Name> names;  // the index gives the number
};

// Like registered messages, registered formats live for the whole session: libraries keep
// the numbers they were given once, so they are not reset between tests.
Formats& TheFormats() {
    static Formats formats;
    return formats;
}

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
    if (!lpszFormat || !*lpszFormat) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string folded = win32::detail::FoldName(lpszFormat);
    Formats& f = TheFormats();
    std::lock_guard lock(f.mutex);
    for (size_t i = 0; i < f.names.size(); ++i)
        if (f.names[i].folded == folded) return kFirstRegisteredFormat + static_cast<UINT>(i);
    if (f.names.size() >= kCapacity) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    f.names.push_back(Name{std::move(folded), std::u16string(lpszFormat)});
    return kFirstRegisteredFormat + static_cast<UINT>(f.names.size() - 1);
}

int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
    if (!lpszFormatName || cchMaxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Formats& f = TheFormats();
    std::lock_guard lock(f.mutex);
    size_t index = format - kFirstRegisteredFormat;
    if (format < kFirstRegisteredFormat || index >= f.names.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string& name = f.names[index].spelling;
    size_t n = std::min(name.size(), static_cast<size_t>(cchMaxCount - 1));
    std::memcpy(lpszFormatName, name.data(), n * sizeof(WCHAR));
    lpszFormatName[n] = 0;
    return static_cast<int>(n);
}

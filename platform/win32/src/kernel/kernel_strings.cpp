#include "win32/kernel_strings.h"

#include <unicode/ucol.h>

#include <cstdint>
#include <mutex>

#include "wide_text.h"

namespace {

// One collator for the process; ICU collators are not shared between threads unguarded.
struct Collation {
    std::mutex mutex;
    UCollator* collator = nullptr;

    Collation() {
        UErrorCode status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status)) collator = nullptr;
    }
    ~Collation() {
        if (collator) ucol_close(collator);
    }
};

Collation& SharedCollation() {
    static Collation collation;
    return collation;
}

}  // namespace

int lstrlenW(LPCWSTR string) { return static_cast<int>(win32::detail::WideLength(string)); }

LPWSTR lstrcpyW(LPWSTR destination, LPCWSTR source) {
    if (!destination || !source) return nullptr;
    std::size_t n = win32::detail::WideLength(source);
    for (std::size_t i = 0; i <= n; ++i) destination[i] = source[i];
    return destination;
}

LPWSTR lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength) {
    if (!destination || maxLength < 0) return nullptr;
    if (maxLength == 0) return destination;
    int i = 0;
    if (source)
        for (; i < maxLength - 1 && source[i]; ++i) destination[i] = source[i];
    destination[i] = u'\0';
    return destination;
}

LPWSTR lstrcatW(LPWSTR destination, LPCWSTR source) {
    if (!destination) return nullptr;
    if (!source) return destination;
    lstrcpyW(destination + win32::detail::WideLength(destination), source);
    return destination;
}

int lstrcmpW(LPCWSTR first, LPCWSTR second) {
    std::u16string_view a = win32::detail::WideView(first);
    std::u16string_view b = win32::detail::WideView(second);
    Collation& collation = SharedCollation();
    if (!collation.collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    std::lock_guard lock(collation.mutex);
    UCollationResult r = ucol_strcoll(collation.collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                      static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int lstrcmpiW(LPCWSTR first, LPCWSTR second) {
    return win32::detail::CompareFolded(win32::detail::WideView(first), win32::detail::WideView(second));
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    std::uint64_t divisor = denominator < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(denominator))
                                            : static_cast<std::uint64_t>(denominator);
    // Rounding the magnitude half up rounds halves away from zero.
    std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    if (negative) {
        if (quotient > static_cast<std::uint64_t>(INT32_MAX) + 1) return -1;
        return static_cast<int>(0 - static_cast<std::int64_t>(quotient));
    }
    if (quotient > static_cast<std::uint64_t>(INT32_MAX)) return -1;
    return static_cast<int>(quotient);
}

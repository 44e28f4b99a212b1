#include "win32/wsprintf.h"

#include <string>

#include "win32/detail/printf_format.h"

namespace {
constexpr std::size_t kBufferUnits = 1024;
// Formatting stops well past the buffer, so that a long text is cut at the buffer's end.
constexpr std::size_t kFormatLimit = 1 << 20;
}

int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
    if (!buffer) return 0;
    std::u16string out;
    if (format) {
        win32::detail::VaListPrintfArguments source(args);
        // What was formatted before a bad conversion or the end of the buffer is kept.
        win32::detail::FormatPrintf(std::u16string_view(format), source, out, kFormatLimit);
    }
    if (out.size() > kBufferUnits - 1) out.resize(kBufferUnits - 1);
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintfW(buffer, format, args);
    va_end(args);
    return n;
}

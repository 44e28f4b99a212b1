// CString's printf-style and message formatting.
#include <string>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "win32/detail/message_format_core.h"
#include "win32/detail/printf_format.h"

namespace {

std::u16string Formatted(LPCWSTR format, va_list args) {
    if (!format) AfxThrowInvalidArgException();
    std::u16string out;
    win32::detail::VaListPrintfArguments source(args);
    auto status = win32::detail::FormatPrintf(std::u16string_view(format), source, out);
    if (status == win32::detail::FormatStatus::TooLong) AfxThrowMemoryException();
    if (status != win32::detail::FormatStatus::Ok) AfxThrowInvalidArgException();
    return out;
}

}  // namespace

void CString::FormatV(LPCWSTR format, va_list args) {
    std::u16string out = Formatted(format, args);
    SetString(out.data(), static_cast<int>(out.size()));
}

void CString::AppendFormatV(LPCWSTR format, va_list args) {
    std::u16string out = Formatted(format, args);
    Append(out.data(), static_cast<int>(out.size()));
}

void CString::Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    try {
        FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::AppendFormat(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    try {
        AppendFormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CString::FormatMessageV(LPCWSTR format, va_list* args) {
    if (!format) AfxThrowInvalidArgException();
    std::u16string out;
    win32::detail::MessageOptions options;
    win32::detail::MessageStatus status;
    if (args) {
        win32::detail::VaListInsertArguments source(*args);
        status = win32::detail::FormatMessageText(std::u16string_view(format), options, &source, out);
    } else {
        status = win32::detail::FormatMessageText(std::u16string_view(format), options, nullptr, out);
    }
    // The framework reports any failure of the system formatter as lack of memory.
    if (status != win32::detail::MessageStatus::Ok) AfxThrowMemoryException();
    SetString(out.data(), static_cast<int>(out.size()));
}

void CString::FormatMessage(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    try {
        FormatMessageV(format, &args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

// FormatMessageW: the system's message formatter.
#pragma once

#include <cstdarg>

#include "win32/base_types.h"

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

// Returns the number of units stored without the terminator, 0 on failure with the last
// error set. With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer is really an LPWSTR* that receives
// a buffer the caller frees with LocalFree.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);
inline DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                           DWORD size, va_list* arguments) {
    return FormatMessageW(flags, source, messageId, languageId, buffer, size, arguments);
}

namespace win32::detail {

// The allocation behind FORMAT_MESSAGE_ALLOCATE_BUFFER, compatible with LocalFree.
LPWSTR AllocateMessageBuffer(std::size_t units);
void FreeMessageBuffer(LPWSTR buffer);

}  // namespace win32::detail

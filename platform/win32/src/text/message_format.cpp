// FormatMessageW over the message formatter core.
#include "win32/message_format.h"

#include <algorithm>
#include <string>

#include "win32/detail/message_format_core.h"
#include "win32/error_codes.h"

namespace {

constexpr WORD kLangNeutral = 0x00;
constexpr WORD kLangEnglish = 0x09;

DWORD Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// The message definition the flags point at; 0 or an error code.
DWORD FindDefinition(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPCWSTR& text) {
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        if (!source || (flags & FORMAT_MESSAGE_FROM_HMODULE)) return ERROR_INVALID_PARAMETER;
        text = static_cast<LPCWSTR>(source);
        return 0;
    }
    if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        WORD primary = static_cast<WORD>(languageId & 0x3FF);
        if (primary != kLangNeutral && primary != kLangEnglish) return ERROR_RESOURCE_LANG_NOT_FOUND;
        text = win32::detail::FindSystemMessage(messageId);
        return text ? 0 : ERROR_MR_MID_NOT_FOUND;
    }
    // Modules carry no message tables here.
    if (flags & FORMAT_MESSAGE_FROM_HMODULE) return ERROR_RESOURCE_TYPE_NOT_FOUND;
    return ERROR_INVALID_PARAMETER;
}

}  // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments) {
    using namespace win32::detail;
    if (!buffer) return Fail(ERROR_INVALID_PARAMETER);
    bool allocate = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
    if (allocate) *reinterpret_cast<LPWSTR*>(buffer) = nullptr;

    LPCWSTR text = nullptr;
    if (DWORD error = FindDefinition(flags, source, messageId, languageId, text)) return Fail(error);

    MessageOptions options;
    options.ignoreInserts = (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0;
    options.maxWidth = flags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
    std::u16string out;
    MessageStatus status;
    std::u16string_view view(text);
    if (options.ignoreInserts || !arguments) {
        status = FormatMessageText(view, options, nullptr, out);
    } else if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) {
        ArrayInsertArguments args(reinterpret_cast<const DWORD_PTR*>(arguments));
        status = FormatMessageText(view, options, &args, out);
    } else {
        VaListInsertArguments args(*arguments);
        status = FormatMessageText(view, options, &args, out);
    }
    if (status == MessageStatus::InvalidParameter) return Fail(ERROR_INVALID_PARAMETER);
    if (status == MessageStatus::TooLong) return Fail(allocate ? ERROR_MORE_DATA : ERROR_INSUFFICIENT_BUFFER);

    DWORD length = static_cast<DWORD>(out.size());
    if (allocate) {
        std::size_t units = std::max<std::size_t>(size, out.size() + 1);
        LPWSTR block = AllocateMessageBuffer(units);
        if (!block) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        out.copy(block, out.size());
        block[out.size()] = 0;
        *reinterpret_cast<LPWSTR*>(buffer) = block;
        return length;
    }
    if (out.size() + 1 > size) return Fail(ERROR_INSUFFICIENT_BUFFER);
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
    return length;
}

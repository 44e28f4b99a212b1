// The message formatter behind FormatMessageW and CString::FormatMessage.
//
// A message is scanned once into pieces; the inserts it uses (%1..%99) are then fetched in
// order from an InsertArguments source, each with the kind its conversion needs, and the
// text is produced. Floating-point conversions are not supported in inserts.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

enum class InsertKind { Unused, Int32, Int64, WideString, NarrowString, Pointer };

// Supplies %1, %2, ... in order, up to the highest number the message uses.
class InsertArguments {
public:
    virtual ~InsertArguments() = default;
    virtual ULONG_PTR Next(InsertKind kind) = 0;
};

// A va_list of the caller's values (a copy; the caller's list is not advanced).
class VaListInsertArguments final : public InsertArguments {
public:
    explicit VaListInsertArguments(va_list args) { va_copy(m_args, args); }
    ~VaListInsertArguments() override { va_end(m_args); }
    VaListInsertArguments(const VaListInsertArguments&) = delete;
    VaListInsertArguments& operator=(const VaListInsertArguments&) = delete;

    ULONG_PTR Next(InsertKind kind) override {
        switch (kind) {
            case InsertKind::Int32: return static_cast<UINT>(va_arg(m_args, int));
            case InsertKind::WideString: return reinterpret_cast<ULONG_PTR>(va_arg(m_args, LPCWSTR));
            case InsertKind::NarrowString: return reinterpret_cast<ULONG_PTR>(va_arg(m_args, LPCSTR));
            default: return va_arg(m_args, ULONG_PTR);  // every slot is pointer-sized
        }
    }

private:
    va_list m_args;
};

// FORMAT_MESSAGE_ARGUMENT_ARRAY: an array of pointer-sized values.
class ArrayInsertArguments final : public InsertArguments {
public:
    explicit ArrayInsertArguments(const DWORD_PTR* values) : m_values(values) {}
    ULONG_PTR Next(InsertKind) override { return m_values[m_next++]; }

private:
    const DWORD_PTR* m_values;
    std::size_t m_next = 0;
};

struct MessageOptions {
    bool ignoreInserts = false;
    // The low byte of the flags: 0 keeps the message's line breaks, 1..254 wraps lines at
    // that width, 255 (FORMAT_MESSAGE_MAX_WIDTH_MASK) joins lines without wrapping.
    unsigned maxWidth = 0;
};

enum class MessageStatus { Ok, InvalidParameter, TooLong };

// The longest message the system formats: 128K bytes.
inline constexpr std::size_t kMaxMessageLength = 0xFFFF;

// Formats the message and appends it to out. args may be null when no insert is used.
MessageStatus FormatMessageText(std::u16string_view text, const MessageOptions& options, InsertArguments* args,
                                std::u16string& out, std::size_t maxLength = kMaxMessageLength);

// The system's texts for FORMAT_MESSAGE_FROM_SYSTEM; null when the code has none.
LPCWSTR FindSystemMessage(DWORD messageId);

}  // namespace win32::detail

// The printf-style formatter over UTF-16 behind CString::Format and wsprintfW.
//
// Arguments come from a PrintfArguments source, one request per conversion, so that a
// va_list, a test or a fuzzer can feed it. The wide form's conventions apply: %s and %ls
// take a UTF-16 string, %S and %hs a narrow one of the system code page, %c a WCHAR passed
// as int, %C and %hc a narrow char; l is 32 bits, ll, I64, I, z, j and t are 64 bits; a null
// string prints "(null)"; %n takes its pointer and writes nothing.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

class PrintfArguments {
public:
    virtual ~PrintfArguments() = default;
    virtual int NextInt() = 0;              // int and what promotes to it; 32-bit values
    virtual INT64 NextInt64() = 0;          // 64-bit and pointer-sized integers
    virtual double NextDouble() = 0;
    virtual ULONG_PTR NextPointer() = 0;    // %p and %n: the value is never dereferenced
    virtual LPCWSTR NextWideString() = 0;   // null allowed
    virtual LPCSTR NextNarrowString() = 0;  // null allowed
};

// Reads the arguments from a va_list copy; the caller's list is left where it was.
class VaListPrintfArguments final : public PrintfArguments {
public:
    explicit VaListPrintfArguments(va_list args) { va_copy(m_args, args); }
    ~VaListPrintfArguments() override { va_end(m_args); }
    VaListPrintfArguments(const VaListPrintfArguments&) = delete;
    VaListPrintfArguments& operator=(const VaListPrintfArguments&) = delete;

    int NextInt() override { return va_arg(m_args, int); }
    INT64 NextInt64() override { return va_arg(m_args, long long); }
    double NextDouble() override { return va_arg(m_args, double); }
    ULONG_PTR NextPointer() override { return reinterpret_cast<ULONG_PTR>(va_arg(m_args, void*)); }
    LPCWSTR NextWideString() override { return va_arg(m_args, LPCWSTR); }
    LPCSTR NextNarrowString() override { return va_arg(m_args, LPCSTR); }

private:
    va_list m_args;
};

enum class FormatStatus { Ok, InvalidFormat, TooLong };

// One parsed conversion: %[flags][width][.precision][size]type.
struct ConversionSpec {
    enum class Size { Default, Char, Short, Long, Int32, Int64, LongDouble, Wide };
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    int width = 0;
    bool widthFromArgument = false;
    int precision = -1;  // -1: none
    bool precisionFromArgument = false;
    Size size = Size::Default;
    WCHAR type = 0;
};

// Parses a conversion starting after its '%'; pos ends after the type character.
// False for an unknown type or a malformed one.
bool ParseConversion(std::u16string_view text, std::size_t& pos, ConversionSpec& conversion);

// Formats one conversion (stars already resolved into width and precision) and appends it;
// TooLong once out would grow beyond maxLength units.
FormatStatus FormatConversion(const ConversionSpec& conversion, PrintfArguments& args, std::u16string& out,
                              std::size_t maxLength);

// Formats a whole format string and appends the result to out.
inline constexpr std::size_t kMaxFormattedLength = 0x7FFFFFF0;
FormatStatus FormatPrintf(std::u16string_view format, PrintfArguments& args, std::u16string& out,
                          std::size_t maxLength = kMaxFormattedLength);

}  // namespace win32::detail

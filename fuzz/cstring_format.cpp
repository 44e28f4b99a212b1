// Input: [mode][message width][format length L][L format bytes][argument bytes...]
// mode bit 0 picks the message formatter, bit 1 sets "ignore inserts". Each format byte is
// one UTF-16 unit. Arguments are read from the remaining bytes as they are asked for;
// strings are copies owned here (length byte, 0xFF for a null string), so no conversion can
// reach memory outside the input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "win32/code_pages.h"
#include "win32/detail/message_format_core.h"
#include "win32/detail/printf_format.h"

namespace {

class FuzzArguments final : public win32::detail::PrintfArguments, public win32::detail::InsertArguments {
public:
    FuzzArguments(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    int NextInt() override { return static_cast<int>(Read(4)); }
    INT64 NextInt64() override { return static_cast<INT64>(Read(8)); }
    double NextDouble() override {
        uint64_t bits = Read(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    ULONG_PTR NextPointer() override { return Read(8); }
    LPCWSTR NextWideString() override {
        int n = Length();
        if (n < 0) return nullptr;
        std::u16string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char16_t>(Read(2)));
        m_wide.push_back(std::move(s));
        return m_wide.back().c_str();
    }
    LPCSTR NextNarrowString() override {
        int n = Length();
        if (n < 0) return nullptr;
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(Read(1)));
        m_narrow.push_back(std::move(s));
        return m_narrow.back().c_str();
    }

    ULONG_PTR Next(win32::detail::InsertKind kind) override {
        using win32::detail::InsertKind;
        switch (kind) {
            case InsertKind::WideString: return reinterpret_cast<ULONG_PTR>(NextWideString());
            case InsertKind::NarrowString: return reinterpret_cast<ULONG_PTR>(NextNarrowString());
            case InsertKind::Int32: return static_cast<UINT>(NextInt());
            default: return Read(8);
        }
    }

private:
    // Little-endian, zero past the end of the input.
    uint64_t Read(size_t bytes) {
        uint64_t v = 0;
        for (size_t i = 0; i < bytes; ++i) {
            uint64_t b = m_pos < m_size ? m_data[m_pos++] : 0;
            v |= b << (8 * i);
        }
        return v;
    }
    int Length() {
        uint64_t n = Read(1);
        return n == 0xFF ? -1 : static_cast<int>(n);
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    std::deque<std::u16string> m_wide;
    std::deque<std::string> m_narrow;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    uint8_t mode = data[0];
    unsigned width = data[1];
    size_t length = std::min<size_t>(data[2], size - 3);
    const uint8_t* format = data + 3;
    std::u16string text(format, format + length);
    FuzzArguments args(format + length, size - 3 - length);

    std::u16string out;
    if (mode & 1) {
        win32::detail::MessageOptions options;
        options.ignoreInserts = (mode & 2) != 0;
        options.maxWidth = width;
        win32::detail::FormatMessageText(text, options, &args, out);
    } else {
        win32::detail::FormatPrintf(text, args, out, 1 << 16);
    }

    if (length > 0) {
        const char* bytes = reinterpret_cast<const char*>(format);
        int n = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), nullptr, 0);
        if (n > 0) {
            std::u16string wide(static_cast<size_t>(n), u'\0');
            MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), wide.data(), n);
            WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
        }
    }
    return 0;
}

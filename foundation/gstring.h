// The library's own UTF-16 string: a standard string of unsigned 16-bit units with in-place
// operations over character sets and substrings, on the whole string or on a range.
#pragma once

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <ios>
#include <string>

#include "mfc/cstring.h"

// Character traits for unsigned 16-bit units. The standard library only guarantees traits for
// its own character types (libc++ drops the generic template), so the unit type gets its own.
struct AF_GStringTraits {
    using char_type = unsigned short;
    using int_type = unsigned int;  // wider than a unit, so eof() is never a unit
    using off_type = std::streamoff;
    using pos_type = std::streampos;
    using state_type = std::mbstate_t;

    static constexpr void assign(char_type& to, const char_type& from) noexcept { to = from; }
    static constexpr bool eq(char_type a, char_type b) noexcept { return a == b; }
    static constexpr bool lt(char_type a, char_type b) noexcept { return a < b; }

    static constexpr int compare(const char_type* a, const char_type* b, std::size_t n) noexcept {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        }
        return 0;
    }
    static constexpr std::size_t length(const char_type* s) noexcept {
        std::size_t n = 0;
        while (s[n] != 0) ++n;
        return n;
    }
    static constexpr const char_type* find(const char_type* s, std::size_t n, const char_type& c) noexcept {
        for (std::size_t i = 0; i < n; ++i) {
            if (s[i] == c) return s + i;
        }
        return nullptr;
    }
    static char_type* move(char_type* to, const char_type* from, std::size_t n) noexcept {
        if (n != 0) std::memmove(to, from, n * sizeof(char_type));
        return to;
    }
    static char_type* copy(char_type* to, const char_type* from, std::size_t n) noexcept {
        if (n != 0) std::memcpy(to, from, n * sizeof(char_type));
        return to;
    }
    static constexpr char_type* assign(char_type* s, std::size_t n, char_type c) noexcept {
        for (std::size_t i = 0; i < n; ++i) s[i] = c;
        return s;
    }

    static constexpr int_type eof() noexcept { return 0xFFFFFFFFu; }
    static constexpr int_type not_eof(int_type c) noexcept { return c == eof() ? 0u : c; }
    static constexpr char_type to_char_type(int_type c) noexcept { return static_cast<char_type>(c); }
    static constexpr int_type to_int_type(char_type c) noexcept { return c; }
    static constexpr bool eq_int_type(int_type a, int_type b) noexcept { return a == b; }
};

// The standard string that AF_GString is.
using AF_GStringBase = std::basic_string<unsigned short, AF_GStringTraits>;

// Positions and lengths count 16-bit units; a surrogate pair is two characters. A "set" argument
// is taken as a set of units (order and repetition do not matter), a "substring" as a sequence.
// A (pos, len) range ends at the fixed index pos + len; an end beyond the string stops at its end.
class AF_GString : public AF_GStringBase {
public:
    AF_GString() = default;
    AF_GString(const unsigned short* text);  // up to its NUL; null gives an empty string
    AF_GString(AF_GStringBase text);
    AF_GString(const CString& text);  // up to its first NUL unit
    AF_GString(const AF_GString&) = default;
    AF_GString(AF_GString&&) noexcept = default;
    AF_GString& operator=(const AF_GString&) = default;
    AF_GString& operator=(AF_GString&&) noexcept = default;
    ~AF_GString() = default;

    // Units from pos (in the range) that are members of the set.
    unsigned int count(const AF_GString& set, unsigned int pos = 0) const;
    unsigned int count(const AF_GString& set, unsigned int pos, unsigned int len) const;

    // Each unit that is a member of `from` is replaced by `to`; the inserted text is not scanned
    // again. In the range form a longer `to` pushes later units out of the range.
    AF_GString& convert(const AF_GString& from, const AF_GString& to, unsigned int pos = 0);
    AF_GString& convert(const AF_GString& from, const AF_GString& to, unsigned int pos, unsigned int len);

    // Keeps only the members of the set; units drawn into the range by a removal are handled too.
    AF_GString& filter(const AF_GString& set, unsigned int pos = 0);
    AF_GString& filter(const AF_GString& set, unsigned int pos, unsigned int len);

    // Removes the members of the set; units drawn into the range by a removal are handled too.
    AF_GString& remove(const AF_GString& set, unsigned int pos = 0);
    AF_GString& remove(const AF_GString& set, unsigned int pos, unsigned int len);

    // Removes the occurrences that start at pos or later (in the range); the search goes on where
    // a removed occurrence began, so one formed by the removal across that index is kept.
    // An empty substring changes nothing.
    AF_GString& remove_substr(const AF_GString& substring, unsigned int pos = 0);
    AF_GString& remove_substr(const AF_GString& substring, unsigned int pos, unsigned int len);

    // Each run of consecutive copies of the substring, starting at pos or later, becomes one copy.
    // An empty substring changes nothing.
    AF_GString& reduce_repeat(const AF_GString& substring, unsigned int pos = 0);

    // Removes the leading and trailing members of the set.
    AF_GString& trim(const AF_GString& set);

    // The first n units of each word, words being separated by members of the set.
    AF_GString& mnemonic(const AF_GString& set, unsigned int n);

    // Only A-Z and a-z change; every other unit stays as it is.
    AF_GString& tolower(unsigned int pos = 0);
    AF_GString& tolower(unsigned int pos, unsigned int len);
    AF_GString& toupper(unsigned int pos = 0);
    AF_GString& toupper(unsigned int pos, unsigned int len);

    // The text between the first member of the open set and the next member of the close set
    // after it (or the end); empty when no member of the open set is found. Both forms end the
    // result before its first NUL unit.
    AF_GString substr(const AF_GString& openSet, const AF_GString& closeSet) const;
    // At most len units from pos; std::out_of_range when pos is beyond the length.
    AF_GString substr(unsigned int pos, unsigned int len) const;
};

// Orders pointers to strings by the standard string comparison (by unit value, prefix first).
struct AF_GString_Sort {
    bool operator()(const AF_GString* a, const AF_GString* b) const;
};

#include "foundation/gstring.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using Unit = unsigned short;

// Membership of a set argument in constant time for units below 256 (nearly every set the
// library uses) and by binary search above.
class UnitSet {
public:
    explicit UnitSet(const AF_GString& set) {
        for (Unit u : set) {
            if (u < 256) m_low[u >> 6] |= std::uint64_t{1} << (u & 63);
            else m_high.push_back(u);
        }
        std::sort(m_high.begin(), m_high.end());
    }
    bool Contains(Unit u) const {
        if (u < 256) return (m_low[u >> 6] >> (u & 63)) & 1;
        return std::binary_search(m_high.begin(), m_high.end(), u);
    }

private:
    std::uint64_t m_low[4] = {};
    std::vector<Unit> m_high;
};

// The range end pos + len, computed without overflow.
std::uint64_t RangeEnd(unsigned int pos, unsigned int len) {
    return std::uint64_t{pos} + len;
}

constexpr std::uint64_t kNoEnd = UINT64_MAX;

// Knuth-Morris-Pratt search, so substring operations stay linear whatever the text.
class SubstringFinder {
public:
    explicit SubstringFinder(const AF_GString& pattern) : m_pattern(pattern), m_fail(pattern.size(), 0) {
        std::size_t k = 0;
        for (std::size_t i = 1; i < m_pattern.size(); ++i) {
            while (k > 0 && m_pattern[i] != m_pattern[k]) k = m_fail[k - 1];
            if (m_pattern[i] == m_pattern[k]) ++k;
            m_fail[i] = k;
        }
    }
    // The first occurrence starting at from or later; npos when none. Pattern must not be empty.
    std::size_t Find(const AF_GString& text, std::size_t from) const {
        const std::size_t m = m_pattern.size();
        std::size_t k = 0;
        for (std::size_t i = from; i < text.size(); ++i) {
            while (k > 0 && text[i] != m_pattern[k]) k = m_fail[k - 1];
            if (text[i] == m_pattern[k]) ++k;
            if (k == m) return i + 1 - m;
        }
        return AF_GString::npos;
    }
    bool MatchesAt(const AF_GString& text, std::size_t at) const {
        return at + m_pattern.size() <= text.size() &&
               AF_GStringTraits::compare(text.data() + at, m_pattern.data(), m_pattern.size()) == 0;
    }

private:
    const AF_GString& m_pattern;
    std::vector<std::size_t> m_fail;
};

// Erases, in one pass from pos, every unit for which `drop` holds. Each erased unit is tested
// against the range end at the index it has at that moment, which is the count of units kept
// so far; the first one at or beyond the end stops the operation.
template <typename Drop>
void EraseUnits(AF_GString& s, unsigned int pos, std::uint64_t end, Drop drop) {
    if (pos >= s.size()) return;
    std::size_t write = pos;
    std::size_t read = pos;
    for (; read < s.size(); ++read) {
        const Unit u = s[read];
        if (drop(u)) {
            if (write >= end) break;
            continue;
        }
        s[write++] = u;
    }
    if (read == write) return;
    const std::size_t rest = s.size() - read;
    AF_GStringTraits::move(s.data() + write, s.data() + read, rest);
    s.resize(write + rest);
}

void ConvertUnits(AF_GString& s, const AF_GString& from, const AF_GString& to, unsigned int pos, std::uint64_t end) {
    if (pos >= s.size() || from.empty()) return;
    const UnitSet members(from);
    AF_GStringBase out;
    out.reserve(s.size());
    out.append(s, 0, pos);
    std::size_t read = pos;
    for (; read < s.size(); ++read) {
        const Unit u = s[read];
        if (!members.Contains(u)) {
            out.push_back(u);
            continue;
        }
        if (out.size() >= end) break;
        out.append(to);
    }
    out.append(s, read, AF_GString::npos);
    s.swap(out);
}

// Erases, in one pass, the occurrences found from pos: the search after a removal resumes at the
// index where it began, which holds the untouched text that followed the occurrence.
void RemoveOccurrences(AF_GString& s, const AF_GString& sub, unsigned int pos, std::uint64_t end) {
    if (pos >= s.size() || sub.empty()) return;
    const SubstringFinder finder(sub);
    std::size_t write = pos;
    std::size_t read = pos;
    for (;;) {
        const std::size_t found = finder.Find(s, read);
        if (found == AF_GString::npos) break;
        if (write + (found - read) >= end) break;
        AF_GStringTraits::move(s.data() + write, s.data() + read, found - read);
        write += found - read;
        read = found + sub.size();
    }
    if (read == write) return;
    const std::size_t rest = s.size() - read;
    AF_GStringTraits::move(s.data() + write, s.data() + read, rest);
    s.resize(write + rest);
}

Unit LowerUnit(Unit u) {
    return (u >= 'A' && u <= 'Z') ? static_cast<Unit>(u + ('a' - 'A')) : u;
}

Unit UpperUnit(Unit u) {
    return (u >= 'a' && u <= 'z') ? static_cast<Unit>(u - ('a' - 'A')) : u;
}

template <typename Map>
void MapUnits(AF_GString& s, unsigned int pos, std::uint64_t end, Map map) {
    const std::size_t stop = static_cast<std::size_t>(std::min<std::uint64_t>(end, s.size()));
    for (std::size_t i = pos; i < stop; ++i) s[i] = map(s[i]);
}

// The text up to its first NUL unit.
AF_GString UpToNul(const Unit* begin, std::size_t length) {
    const Unit* nul = AF_GStringTraits::find(begin, length, 0);
    return AF_GString(AF_GStringBase(begin, nul ? static_cast<std::size_t>(nul - begin) : length));
}

}  // namespace

AF_GString::AF_GString(const unsigned short* text) {
    if (text) assign(text);
}

AF_GString::AF_GString(AF_GStringBase text) : AF_GStringBase(std::move(text)) {}

AF_GString::AF_GString(const CString& text) {
    const auto* units = reinterpret_cast<const Unit*>(text.GetString());
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    const Unit* nul = AF_GStringTraits::find(units, length, 0);
    assign(units, nul ? static_cast<std::size_t>(nul - units) : length);
}

unsigned int AF_GString::count(const AF_GString& set, unsigned int pos) const {
    return count(set, pos, UINT32_MAX);
}

unsigned int AF_GString::count(const AF_GString& set, unsigned int pos, unsigned int len) const {
    if (pos >= size()) return 0;
    const UnitSet members(set);
    const std::size_t stop = static_cast<std::size_t>(std::min<std::uint64_t>(RangeEnd(pos, len), size()));
    unsigned int n = 0;
    for (std::size_t i = pos; i < stop; ++i) n += members.Contains((*this)[i]) ? 1u : 0u;
    return n;
}

AF_GString& AF_GString::convert(const AF_GString& from, const AF_GString& to, unsigned int pos) {
    ConvertUnits(*this, from, to, pos, kNoEnd);
    return *this;
}

AF_GString& AF_GString::convert(const AF_GString& from, const AF_GString& to, unsigned int pos, unsigned int len) {
    ConvertUnits(*this, from, to, pos, RangeEnd(pos, len));
    return *this;
}

AF_GString& AF_GString::filter(const AF_GString& set, unsigned int pos) {
    const UnitSet members(set);
    EraseUnits(*this, pos, kNoEnd, [&](Unit u) { return !members.Contains(u); });
    return *this;
}

AF_GString& AF_GString::filter(const AF_GString& set, unsigned int pos, unsigned int len) {
    const UnitSet members(set);
    EraseUnits(*this, pos, RangeEnd(pos, len), [&](Unit u) { return !members.Contains(u); });
    return *this;
}

AF_GString& AF_GString::remove(const AF_GString& set, unsigned int pos) {
    const UnitSet members(set);
    EraseUnits(*this, pos, kNoEnd, [&](Unit u) { return members.Contains(u); });
    return *this;
}

AF_GString& AF_GString::remove(const AF_GString& set, unsigned int pos, unsigned int len) {
    const UnitSet members(set);
    EraseUnits(*this, pos, RangeEnd(pos, len), [&](Unit u) { return members.Contains(u); });
    return *this;
}

AF_GString& AF_GString::remove_substr(const AF_GString& substring, unsigned int pos) {
    RemoveOccurrences(*this, substring, pos, kNoEnd);
    return *this;
}

AF_GString& AF_GString::remove_substr(const AF_GString& substring, unsigned int pos, unsigned int len) {
    RemoveOccurrences(*this, substring, pos, RangeEnd(pos, len));
    return *this;
}

AF_GString& AF_GString::reduce_repeat(const AF_GString& substring, unsigned int pos) {
    if (pos >= size() || substring.empty()) return *this;
    const SubstringFinder finder(substring);
    const std::size_t m = substring.size();
    std::size_t write = pos;
    std::size_t read = pos;
    for (;;) {
        const std::size_t found = finder.Find(*this, read);
        if (found == npos) break;
        // Keep everything up to and including the first copy, then skip the copies that follow.
        const std::size_t kept = found + m - read;
        AF_GStringTraits::move(data() + write, data() + read, kept);
        write += kept;
        read = found + m;
        while (finder.MatchesAt(*this, read)) read += m;
    }
    if (read == write) return *this;
    const std::size_t rest = size() - read;
    AF_GStringTraits::move(data() + write, data() + read, rest);
    resize(write + rest);
    return *this;
}

AF_GString& AF_GString::trim(const AF_GString& set) {
    const UnitSet members(set);
    std::size_t last = size();
    while (last > 0 && members.Contains((*this)[last - 1])) --last;
    std::size_t first = 0;
    while (first < last && members.Contains((*this)[first])) ++first;
    erase(last);
    erase(0, first);
    return *this;
}

AF_GString& AF_GString::mnemonic(const AF_GString& set, unsigned int n) {
    const UnitSet separators(set);
    std::size_t write = 0;
    std::size_t wordLength = 0;  // units of the current word seen so far
    for (std::size_t read = 0; read < size(); ++read) {
        const Unit u = (*this)[read];
        if (separators.Contains(u)) {
            wordLength = 0;
            continue;
        }
        if (wordLength++ < n) (*this)[write++] = u;
    }
    resize(write);
    return *this;
}

AF_GString& AF_GString::tolower(unsigned int pos) {
    MapUnits(*this, pos, kNoEnd, LowerUnit);
    return *this;
}

AF_GString& AF_GString::tolower(unsigned int pos, unsigned int len) {
    MapUnits(*this, pos, RangeEnd(pos, len), LowerUnit);
    return *this;
}

AF_GString& AF_GString::toupper(unsigned int pos) {
    MapUnits(*this, pos, kNoEnd, UpperUnit);
    return *this;
}

AF_GString& AF_GString::toupper(unsigned int pos, unsigned int len) {
    MapUnits(*this, pos, RangeEnd(pos, len), UpperUnit);
    return *this;
}

AF_GString AF_GString::substr(const AF_GString& openSet, const AF_GString& closeSet) const {
    const UnitSet opens(openSet);
    std::size_t open = 0;
    while (open < size() && !opens.Contains((*this)[open])) ++open;
    if (open == size()) return AF_GString();
    const UnitSet closes(closeSet);
    std::size_t close = open + 1;
    while (close < size() && !closes.Contains((*this)[close])) ++close;
    return UpToNul(data() + open + 1, close - open - 1);
}

AF_GString AF_GString::substr(unsigned int pos, unsigned int len) const {
    if (pos > size()) throw std::out_of_range("AF_GString::substr: pos is beyond the length");
    const std::size_t n = std::min<std::size_t>(len, size() - pos);
    return UpToNul(data() + pos, n);
}

bool AF_GString_Sort::operator()(const AF_GString* a, const AF_GString* b) const {
    return a->compare(*b) < 0;
}

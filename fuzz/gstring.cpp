// Input: [pos][len][set length S][S units][substring length M][M units][text units...].
// A unit is one byte below 0x80, otherwise that byte and the next as a little-endian unit, so
// small alphabets (many matches) and units above 255 both come up. pos and len are bytes; len
// 0xFF stands for an end far beyond the string.
//
// Every operation runs on the text; the single-pass implementations are checked against the
// plain find-and-erase loops they replace, and the invariants of each operation are checked.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "foundation/gstring.h"
#include "unit_reader.h"

namespace {

using Unit = unsigned short;

using Reader = FuzzUnitReader;

void Check(bool ok) {
    if (!ok) std::abort();
}

bool InSet(const AF_GString& set, Unit u) {
    return set.find(u) != AF_GString::npos;
}

size_t FindMember(const AF_GString& s, const AF_GString& set, size_t from, bool member) {
    for (size_t i = from; i < s.size(); ++i) {
        if (InSet(set, s[i]) == member) return i;
    }
    return AF_GString::npos;
}

// The plain loops, step by step as the operations are defined: find, test against the fixed
// end, change, search again.
AF_GStringBase RefErase(AF_GStringBase s, const AF_GString& set, size_t pos, uint64_t end, bool member) {
    for (size_t i = FindMember(AF_GString(s), set, pos, member); i != AF_GString::npos && i < end;
         i = FindMember(AF_GString(s), set, i, member)) {
        s.erase(i, 1);
    }
    return s;
}

AF_GStringBase RefConvert(AF_GStringBase s, const AF_GString& from, const AF_GString& to, size_t pos, uint64_t end) {
    for (size_t i = FindMember(AF_GString(s), from, pos, true); i != AF_GString::npos && i < end;
         i = FindMember(AF_GString(s), from, i + to.size(), true)) {
        s.replace(i, 1, to);
    }
    return s;
}

AF_GStringBase RefRemoveSubstr(AF_GStringBase s, const AF_GString& sub, size_t pos, uint64_t end) {
    if (sub.empty()) return s;
    for (size_t i = s.find(sub, pos); i != AF_GString::npos && i < end; i = s.find(sub, i)) s.erase(i, sub.size());
    return s;
}

AF_GStringBase RefReduceRepeat(AF_GStringBase s, const AF_GString& sub, size_t pos) {
    if (sub.empty()) return s;
    for (size_t i = s.find(sub, pos); i != AF_GString::npos;) {
        const size_t j = i + sub.size();
        while (j + sub.size() <= s.size() && s.compare(j, sub.size(), sub) == 0) s.erase(j, sub.size());
        i = s.find(sub, j);
    }
    return s;
}

AF_GStringBase RefMnemonic(AF_GStringBase s, const AF_GString& set, size_t n) {
    size_t lead = 0;
    while (lead < s.size() && InSet(set, s[lead])) ++lead;
    s.erase(0, lead);
    size_t k = 0;
    for (size_t d = FindMember(AF_GString(s), set, 0, true); d != AF_GString::npos;
         d = FindMember(AF_GString(s), set, 0, true)) {
        const size_t next = std::min(k + n, d);
        s.erase(next, d - next + 1);
        k = next;
    }
    if (k + n < s.size()) s.erase(k + n);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const unsigned int pos = in.Byte();
    const uint8_t lenByte = in.Byte();
    const unsigned int len = lenByte == 0xFF ? 0xFFFFFFF0u : lenByte;
    const AF_GString set = in.Units(in.Byte() % 8);
    const AF_GString sub = in.Units(in.Byte() % 6);
    AF_GString text;
    while (!in.AtEnd() && text.size() < 512) text.push_back(in.NextUnit());
    const uint64_t end = uint64_t{pos} + len;

    // count agrees with a plain loop.
    unsigned int plain = 0, plainRange = 0;
    for (size_t i = pos; i < text.size(); ++i) {
        plain += InSet(set, text[i]);
        plainRange += InSet(set, text[i]) && i < end;
    }
    Check(text.count(set, pos) == plain);
    Check(text.count(set, pos, len) == plainRange);

    // remove leaves no member from pos, filter nothing but members; both keep the prefix.
    AF_GString removed = text;
    removed.remove(set, pos);
    Check(removed.count(set, pos) == 0 && removed.compare(0, pos, text, 0, std::min<size_t>(pos, text.size())) == 0);
    AF_GString filtered = text;
    filtered.filter(set, pos);
    Check(pos >= filtered.size() || filtered.size() - pos == filtered.count(set, pos));
    Check(filtered.size() == std::min<size_t>(pos, text.size()) + plain || pos >= text.size());
    Check(removed == RefErase(text, set, pos, UINT64_MAX, true));
    Check(filtered == RefErase(text, set, pos, UINT64_MAX, false));
    Check(AF_GString(text).remove(set, pos, len) == RefErase(text, set, pos, end, true));
    Check(AF_GString(text).filter(set, pos, len) == RefErase(text, set, pos, end, false));

    // convert: every member replaced; the length grows by (|to| - 1) per member.
    AF_GString converted = text;
    converted.convert(set, sub, pos);
    Check(converted == RefConvert(text, set, sub, pos, UINT64_MAX));
    if (!set.empty()) Check(converted.size() == text.size() + plain * sub.size() - plain);
    Check(AF_GString(text).convert(set, sub, pos, len) == RefConvert(text, set, sub, pos, end));

    Check(AF_GString(text).remove_substr(sub, pos) == RefRemoveSubstr(text, sub, pos, UINT64_MAX));
    Check(AF_GString(text).remove_substr(sub, pos, len) == RefRemoveSubstr(text, sub, pos, end));
    Check(AF_GString(text).reduce_repeat(sub, pos) == RefReduceRepeat(text, sub, pos));
    Check(AF_GString(text).mnemonic(set, len % 5) == RefMnemonic(text, set, len % 5));

    // trim leaves no member at either end and keeps the middle.
    AF_GString trimmed = text;
    trimmed.trim(set);
    Check(trimmed.empty() || (!InSet(set, trimmed.front()) && !InSet(set, trimmed.back())));
    Check(text.find(trimmed) != AF_GString::npos);

    // Case changes only touch ASCII letters, within the range.
    AF_GString lower = text;
    lower.tolower(pos, len);
    AF_GString upper = text;
    upper.toupper(pos);
    Check(lower.size() == text.size() && upper.size() == text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const Unit u = text[i];
        const bool inRange = i >= pos && i < end;
        Check(lower[i] == ((inRange && u >= 'A' && u <= 'Z') ? u + 32 : u));
        Check(upper[i] == ((i >= pos && u >= 'a' && u <= 'z') ? u - 32 : u));
    }

    // substr forms never read outside the text and never hold a NUL.
    const AF_GString between = text.substr(set, sub);
    Check(between.find(Unit{0}) == AF_GString::npos && between.size() <= text.size());
    try {
        const AF_GString part = text.substr(pos, len);
        Check(pos <= text.size() && part.size() <= len && part.find(Unit{0}) == AF_GString::npos);
    } catch (const std::out_of_range&) {
        Check(pos > text.size());
    }

    const AF_GString_Sort less;
    Check(less(&text, &sub) == (text.compare(sub) < 0) && !(less(&text, &sub) && less(&sub, &text)));
    return 0;
}

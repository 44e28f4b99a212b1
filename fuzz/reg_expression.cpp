// Compiling and matching arbitrary patterns against arbitrary subjects, under the work bound.
// Input: one byte giving the pattern's length in units, the pattern, then the subject (read as
// FuzzUnitReader units; the subject ends at its first NUL as the matcher sees it).
//
// Every find that stays within the bound is checked against PCRE2's interpreter running the same
// pattern translated unit by unit (literals as \x{...}, classes spelled out, "^" and "$" as the
// subject's start and end, "." across line breaks): both are leftmost, greedy, first-alternative
// -first backtracking matchers, so index and length must agree. A find-all over the subject and a
// copy of the expression must give the same results again.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/reg_expression.h"
#include "unit_reader.h"

namespace {

constexpr std::uint64_t kStepLimit = 200'000;

void Fail(const char* what) {
    std::fprintf(stderr, "reg_expression: %s\n", what);
    std::abort();
}

void AppendUnit(std::u16string& out, unsigned int unit) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\x{%x}", unit);
    for (const char* p = buffer; *p != 0; ++p) out.push_back(static_cast<char16_t>(*p));
}

void AppendAscii(std::u16string& out, const char* text) {
    for (; *text != 0; ++text) out.push_back(static_cast<char16_t>(*text));
}

// The members of a bracket class starting after its "[", by the class rules of the grammar;
// nullopt when the class is not closed or has an inverted range.
std::optional<std::u16string> TranslateClass(const std::u16string& p, std::size_t& i) {
    std::vector<std::pair<unsigned int, unsigned int>> ranges;
    auto add = [&](unsigned int from, unsigned int to) { ranges.emplace_back(from, to); };
    bool negated = false;
    if (i < p.size() && p[i] == u'^') {
        negated = true;
        ++i;
    }
    if (i < p.size() && (p[i] == u']' || p[i] == u'-')) {
        add(p[i], p[i]);
        ++i;
    }
    while (i < p.size() && p[i] != u']') {
        if (p[i] != u'-') {
            add(p[i], p[i]);
            ++i;
            continue;
        }
        ++i;
        if (i >= p.size() || p[i] == u']') {
            add(u'-', u'-');
            continue;
        }
        const unsigned int from = p[i - 2];
        const unsigned int to = p[i];
        if (from > to) return std::nullopt;
        add(from, to);
        ++i;
    }
    if (i >= p.size() || ranges.empty()) return std::nullopt;
    ++i;  // the "]"

    std::sort(ranges.begin(), ranges.end());
    std::u16string out = negated ? u"[^" : u"[";
    for (std::size_t k = 0; k < ranges.size();) {
        const unsigned int from = ranges[k].first;
        unsigned int to = ranges[k].second;
        for (++k; k < ranges.size() && ranges[k].first <= to + 1; ++k) to = std::max(to, ranges[k].second);
        AppendUnit(out, from);
        if (to > from) {
            out.push_back(u'-');
            AppendUnit(out, to);
        }
    }
    out.push_back(u']');
    return out;
}

// The pattern in PCRE2's syntax; nullopt when it would not compile here either.
std::optional<std::u16string> Translate(const std::u16string& p) {
    std::u16string out;
    for (std::size_t i = 0; i < p.size();) {
        const char16_t c = p[i++];
        switch (c) {
        case u'^': AppendAscii(out, "(?:\\A)"); break;
        case u'$': AppendAscii(out, "(?:\\z)"); break;
        case u'.':
        case u'(':
        case u')':
        case u'|':
        case u'*':
        case u'+':
        case u'?': out.push_back(c); break;
        case u'\\':
            if (i >= p.size()) return std::nullopt;
            AppendUnit(out, p[i++]);
            break;
        case u'[': {
            auto cls = TranslateClass(p, i);
            if (!cls) return std::nullopt;
            out += *cls;
            break;
        }
        default: AppendUnit(out, c); break;
        }
    }
    return out;
}

struct Found {
    int index;
    int length;
};

// PCRE2's leftmost match; nullopt when it gave up at its own limits.
std::optional<Found> PcreFind(pcre2_code* code, const std::u16string& subject) {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, 2'000'000);
    pcre2_set_depth_limit(context, 100'000);
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.c_str()), subject.size(), 0, 0, data, context);
    std::optional<Found> result;
    if (rc >= 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        result = Found{static_cast<int>(ovector[0]), static_cast<int>(ovector[1] - ovector[0])};
    } else if (rc == PCRE2_ERROR_NOMATCH) {
        result = Found{-1, 0};
    }
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
    return result;
}

void CompareWithPcre(const std::u16string& pattern, const std::u16string& subject, Found ours) {
    const auto translated = Translate(pattern);
    if (!translated) Fail("compiled a pattern the grammar rejects");
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated->c_str()), translated->size(),
                                     PCRE2_DOTALL, &error, &offset, nullptr);
    if (code == nullptr) {
        // PCRE2 refuses some deep or large patterns that are fine here.
        if (error == PCRE2_ERROR_PATTERN_TOO_LARGE || error == PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP) return;
        Fail("PCRE2 rejects a pattern that compiles here");
    }
    const auto theirs = PcreFind(code, subject);
    pcre2_code_free(code);
    if (!theirs) return;
    if (theirs->index != ours.index || (ours.index >= 0 && theirs->length != ours.length)) {
        std::fprintf(stderr, "ours %d+%d, PCRE2 %d+%d\n", ours.index, ours.length, theirs->index, theirs->length);
        Fail("match differs from PCRE2");
    }
}

std::u16string Str(const AF_GString& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader reader(data, size);
    const std::size_t patternLength = reader.Byte();
    const std::u16string pattern = Str(reader.Units(patternLength));
    std::u16string subject = Str(reader.Units(4096));
    subject = subject.substr(0, subject.find(u'\0'));

    QV_CRegExpression re;
    re.SetStepLimit(kStepLimit);
    const bool compiled = re.RegComp(pattern.c_str()) != nullptr;
    // A pattern with a NUL ends there; the translation must see what the compiler saw.
    const std::u16string seen = pattern.substr(0, pattern.find(u'\0'));
    if (!compiled) {
        if (re.RegFind(subject.c_str()) != -1) Fail("found with a failed compile");
        return 0;
    }

    const int index = re.RegFind(subject.c_str());
    const int length = re.GetFindLen();
    if (index < -1 || index > static_cast<int>(subject.size())) Fail("index out of range");
    if (index >= 0 && (length < 0 || index + length > static_cast<int>(subject.size()))) Fail("length out of range");
    if (index < 0 && length != 0) Fail("length after a failed find");
    if (!re.WasLimitReached()) CompareWithPcre(seen, subject, Found{index, length});

    // A copy finds the same, and keeps working after the original is reused.
    QV_CRegExpression copy(re);
    if (copy.RegFind(subject.c_str()) != index || copy.GetFindLen() != length) {
        if (!copy.WasLimitReached()) Fail("copy finds differently");
    }

    // Find-all, the way replace-all drives it.
    std::size_t pos = 0;
    for (int rounds = 0; pos <= subject.size() && rounds < 64; ++rounds) {
        const int at = re.RegFind(subject.c_str() + pos);
        if (at < 0) break;
        const int len = re.GetFindLen();
        if (pos + static_cast<std::size_t>(at) + static_cast<std::size_t>(len) > subject.size()) Fail("match past the end");
        pos += static_cast<std::size_t>(at) + static_cast<std::size_t>(len > 0 ? len : 1);
    }
    return 0;
}

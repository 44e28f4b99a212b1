// Replacement texts after arbitrary finds. Input: one byte giving the pattern's length in units,
// the pattern, one byte giving the replacement's length, the replacement, then the subject
// (FuzzUnitReader units).
//
// After a successful find "&" and "\0" give the matched units of the subject, every group's text
// lies within the match, and any replacement expands to what the reference expansion below
// builds from those pieces. Without a match every replacement gives null.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "foundation/reg_expression.h"
#include "unit_reader.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "reg_expression_replace: %s\n", what);
    std::abort();
}

std::u16string Str(const AF_GString& s) { return std::u16string(s.begin(), s.end()); }

std::optional<std::u16string> Replace(QV_CRegExpression& re, const std::u16string& replacement) {
    std::unique_ptr<WCHAR[]> text(re.GetReplaceString(replacement.c_str()));
    if (!text) return std::nullopt;
    return std::u16string(text.get());
}

// "&" and backslash-digit are the pieces; backslash before a backslash or "&" escapes it; any
// other backslash stands for itself.
std::u16string Expand(const std::u16string& replacement, const std::u16string (&groups)[10]) {
    std::u16string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        const char16_t next = i + 1 < replacement.size() ? replacement[i + 1] : u'\0';
        if (c == u'&') {
            out += groups[0];
        } else if (c == u'\\' && next >= u'0' && next <= u'9') {
            out += groups[next - u'0'];
            ++i;
        } else if (c == u'\\' && (next == u'\\' || next == u'&')) {
            out.push_back(next);
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader reader(data, size);
    const std::size_t patternLength = reader.Byte();
    const std::u16string pattern = Str(reader.Units(patternLength));
    const std::size_t replacementLength = reader.Byte();
    std::u16string replacement = Str(reader.Units(replacementLength));
    replacement = replacement.substr(0, replacement.find(u'\0'));
    std::u16string subject = Str(reader.Units(4096));
    subject = subject.substr(0, subject.find(u'\0'));

    QV_CRegExpression re;
    re.SetStepLimit(200'000);
    if (re.RegComp(pattern.c_str()) == nullptr) {
        if (Replace(re, replacement)) Fail("replacement without a match");
        return 0;
    }
    if (re.GetReplaceString(nullptr) != nullptr) Fail("null replacement gave a text");

    const int index = re.RegFind(subject.c_str());
    if (index < 0) {
        if (Replace(re, replacement) || Replace(re, u"&")) Fail("replacement after a failed find");
        return 0;
    }
    const auto length = static_cast<std::size_t>(re.GetFindLen());
    const std::u16string match = subject.substr(static_cast<std::size_t>(index), length);
    if (match.size() != length) Fail("match past the end");

    std::u16string groups[10];
    for (int n = 0; n < 10; ++n) {
        const char16_t reference[] = {u'\\', static_cast<char16_t>(u'0' + n), 0};
        const auto group = Replace(re, reference);
        if (!group) Fail("no text for a group");
        if (group->size() > length || match.find(*group) == std::u16string::npos) Fail("group not within the match");
        groups[n] = *group;
    }
    if (groups[0] != match || Replace(re, u"&") != match) Fail("whole match differs from the subject");

    const auto expanded = Replace(re, replacement);
    if (!expanded || *expanded != Expand(replacement, groups)) Fail("expansion differs");
    if (re.GetReplaceString(nullptr) != nullptr) Fail("null replacement gave a text");
    return 0;
}

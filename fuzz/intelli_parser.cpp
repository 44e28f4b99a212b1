// The intelli parser's linear walk against the step-by-step transcription: random texts,
// carets, delimiter and skip lists must give the same token, position and argument.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/intelli_parse_reference.h"

namespace {

class KeyedParser : public CIntelliTextParser {
public:
    KeyedParser() : CIntelliTextParser(nullptr) {}

protected:
    // Every upper-cased word of two units or more that starts with "T" is a key token.
    BOOL IsKeyTokenText(const CString& upper) override {
        return upper.GetLength() >= 2 && upper[0] == u'T' ? TRUE : FALSE;
    }
};

// Units from a small alphabet so that delimiters, quotes and tokens meet often.
char16_t Unit(std::uint8_t b) {
    static const char16_t kAlphabet[] = u" \"'t,;Txoa\t.";
    return kAlphabet[b % (sizeof(kAlphabet) / sizeof(char16_t) - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    KeyedParser parser;
    CString delimiters, skips;
    for (int i = 0; i < 1 + data[0] % 3; ++i) delimiters.AppendChar(Unit(data[1] + static_cast<std::uint8_t>(i * 3)));
    for (int i = 0; i < data[2] % 3; ++i) skips.AppendChar(Unit(data[3] + static_cast<std::uint8_t>(i * 5)));
    parser.SetTokenDelimiterList(delimiters);
    parser.SetSkipTokenList(skips);
    std::u16string text;
    for (std::size_t i = 5; i < size && text.size() < 400; ++i) text.push_back(Unit(data[i]));
    const CString cs(text.data(), static_cast<int>(text.size()));
    const int caret = size > 4 ? static_cast<int>(data[4] % (text.size() + 2)) - 1 : 0;
    CIntelliTextParser::Result fast = parser.ParseText(cs, caret);
    CIntelliTextParser::Result slow = intelli_reference::Parse(parser, cs, caret);
    if (fast.found != slow.found || fast.tokenPos != slow.tokenPos || fast.argIndex != slow.argIndex ||
        fast.token != slow.token)
        std::abort();
    return 0;
}

// The intelli parser's search for the key token, transcribed step by step as it is
// specified: the skipped runs' parity counted from the start of the text at every step of
// the backward walk. The fuzz target holds the linear walk to it; the benchmark shows its
// quadratic cost beside the linear one.
#pragma once

#include "controls/edits/intelli_text_parser.h"

namespace intelli_reference {

inline CIntelliTextParser::Result Parse(CIntelliTextParser& parser, const CString& text, int caret) {
    CIntelliTextParser::Result r;
    const int length = text.GetLength();
    if (length == 0) return r;
    CString work = text;
    int probe = caret;
    if (!parser.MovePastAllSkipedText(work, probe) && parser.CheckForCurrentToken(work, caret, r.token, r.tokenPos)) {
        r.found = TRUE;
        r.argIndex = 0;
        return r;
    }
    r.token.Empty();
    r.tokenPos = -1;
    std::u16string buffer(text.GetString(), static_cast<size_t>(length));
    LPWSTR units = buffer.data();
    int wordEnd = caret < length ? caret : length;
    if (wordEnd < 0) return r;
    int pos = wordEnd;
    int argIndex = -1;
    for (;;) {
        do {
            --pos;
            if (pos < 0) return r;
            if (parser.MovePastAllSkipedText(work, pos) && pos < 0) return r;
        } while (pos == wordEnd || (pos != 0 && !parser.IsDelimiter(units, pos, static_cast<wchar_t>(units[pos]))));
        int begin = (pos == 0 && !parser.IsDelimiter(units, 0, static_cast<wchar_t>(units[0]))) ? 0 : pos + 1;
        ++argIndex;
        CString word;
        if (begin <= wordEnd && parser.CheckForToken(units, units + begin, units + wordEnd, word)) {
            r.found = TRUE;
            r.token = word;
            r.tokenPos = begin;
            r.argIndex = argIndex;
            return r;
        }
        wordEnd = pos;
    }
}

}  // namespace intelli_reference

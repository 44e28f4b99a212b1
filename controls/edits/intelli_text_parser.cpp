/*
 * Looks left from the caret for the nearest word that the owner knows as a key token, counting the
 * words passed on the way. ParseForKeyToken takes the text and the caret from the owner's window
 * and hands them to ParseText. That first tests the word around the caret; if it is no key token,
 * or the caret stands in a run, it walks back word by word. The first path returns the token in
 * its typed case, the second upper-cased.
 */
#include "controls/edits/intelli_text_parser.h"

#include <vector>

#include "controls/edits/intelli_edit_ctrl.h"
#include "foundation/operand_text.h"

namespace {

const CString kDefaultDelimiters(u" ");
const CString kDefaultSkips(u"\"");

bool Contains(const CString& set, wchar_t ch) {
    for (int i = 0; i < set.GetLength(); ++i)
        if (static_cast<wchar_t>(set[i]) == ch) return true;
    return false;
}

}  // namespace

CIntelliTextParser::CIntelliTextParser() : m_pOwner(nullptr) {}

CIntelliTextParser::CIntelliTextParser(const CIntelliTextParser& other)
    : m_pOwner(other.m_pOwner), m_strDelimiters(other.m_strDelimiters), m_strSkips(other.m_strSkips) {}

CIntelliTextParser::CIntelliTextParser(AF_CIntelliEditCtrl* owner)
    : m_pOwner(owner), m_strDelimiters(kDefaultDelimiters), m_strSkips(kDefaultSkips) {}

CIntelliTextParser::CIntelliTextParser(AF_CIntelliEditCtrl* owner, const CString& delimiters)
    : m_pOwner(owner), m_strDelimiters(delimiters), m_strSkips(kDefaultSkips) {}

CIntelliTextParser::~CIntelliTextParser() = default;

BOOL CIntelliTextParser::IsKeyTokenText(const CString& upperCased) {
    // Without an owner no word is a key token.
    return m_pOwner && m_pOwner->IsKeyToken(upperCased);
}

BOOL CIntelliTextParser::IsDelimiter(LPCWSTR, int, wchar_t ch) { return Contains(m_strDelimiters, ch) ? TRUE : FALSE; }

BOOL CIntelliTextParser::IsSkipToken(wchar_t ch) { return Contains(m_strSkips, ch) ? TRUE : FALSE; }

BOOL CIntelliTextParser::MovePastSkipedText(CString& text, wchar_t skipChar, int& pos) {
    const int length = text.GetLength();
    // pos may equal the length, where no character stands; the count then runs to the last one. An
    // empty text gives last -1 and a count of 0, hence FALSE.
    int last = pos < length ? pos : length - 1;
    int count = 0;
    for (int i = 0; i <= last; ++i)
        if (static_cast<wchar_t>(text[i]) == skipChar) ++count;
    // An odd count means a run is open at pos. In the text a "b c with pos 5 the count is 1, the
    // walk meets the quote at index 2 and leaves pos at 1. On a closing quote the count is even,
    // so that position is outside the run.
    if (count % 2 == 0) return FALSE;
    // Back to just before the character that opened the run.
    while (pos >= 0) {
        bool opener = pos < length && static_cast<wchar_t>(text[pos]) == skipChar;
        --pos;
        if (opener && --count % 2 == 0) break;
    }
    return TRUE;
}

BOOL CIntelliTextParser::MovePastAllSkipedText(CString& text, int& pos) {
    BOOL moved = FALSE;
    // Each skip character starts from where the one before it left pos; once pos is -1, the rest
    // count nothing and leave it there.
    for (int i = 0; i < m_strSkips.GetLength(); ++i)
        if (MovePastSkipedText(text, static_cast<wchar_t>(m_strSkips[i]), pos)) moved = TRUE;
    return moved;
}

BOOL CIntelliTextParser::CheckForToken(LPWSTR text, LPWSTR begin, LPWSTR end, CString& token) {
    (void)text;
    if (!begin) {
        token.Empty();
        return FALSE;
    }
    token = end ? CString(begin, static_cast<int>(end - begin)) : CString(begin);
    token.MakeUpper();
    return IsKeyTokenText(token);
}

BOOL CIntelliTextParser::CheckForCurrentToken(CString& text, int pos, CString& token, int& tokenPos) {
    if (pos < 0 || pos > text.GetLength() || text.IsEmpty()) return FALSE;
    int start = QvFindOneOf(pos, text, FALSE, m_strDelimiters);
    int end = QvFindOneOf(pos, text, TRUE, m_strDelimiters);
    int first = start < 0 ? 0 : start;
    tokenPos = first;
    int last = end > text.GetLength() - 1 ? text.GetLength() - 1 : end;
    token = last < first ? CString() : text.Mid(first, last - first + 1);
    token.Trim(u" ");
    CString upper = token;
    upper.MakeUpper();
    return IsKeyTokenText(upper);
}

CIntelliTextParser::Result CIntelliTextParser::ParseText(const CString& text, int caret) {
    Result r;
    const int length = text.GetLength();
    if (length == 0) return r;
    CString probe = text;
    // A scratch copy: the test of the current word still needs the caret unmoved.
    int skipPos = caret;
    if (!MovePastAllSkipedText(probe, skipPos) && CheckForCurrentToken(probe, caret, r.token, r.tokenPos)) {
        r.found = TRUE;
        r.argIndex = 0;
        return r;
    }
    // CheckForCurrentToken may have filled both although it answered FALSE.
    r.token.Empty();
    r.tokenPos = -1;

    // For each skip character, the count of it at 0..i and its last position at or before i,
    // so that a step of the walk learns in constant time whether it stands in a run.
    const int skips = m_strSkips.GetLength();
    std::vector<std::vector<int>> parity(static_cast<size_t>(skips), std::vector<int>(static_cast<size_t>(length)));
    std::vector<std::vector<int>> lastAt(static_cast<size_t>(skips), std::vector<int>(static_cast<size_t>(length)));
    for (int k = 0; k < skips; ++k) {
        auto c = static_cast<wchar_t>(m_strSkips[k]);
        int count = 0, last = -1;
        for (int i = 0; i < length; ++i) {
            if (static_cast<wchar_t>(text[i]) == c) {
                ++count;
                last = i;
            }
            parity[static_cast<size_t>(k)][static_cast<size_t>(i)] = count & 1;
            lastAt[static_cast<size_t>(k)][static_cast<size_t>(i)] = last;
        }
    }
    // Has to land where MovePastAllSkipedText would: the skip characters in the same order, pos
    // just before the opening one. The walk uses this and not the virtual method, so the two must
    // be changed together.
    auto movePastRuns = [&](int& pos) {
        bool moved = false;
        for (int k = 0; k < skips && pos >= 0; ++k) {
            int at = pos < length ? pos : length - 1;
            if (!parity[static_cast<size_t>(k)][static_cast<size_t>(at)]) continue;
            pos = lastAt[static_cast<size_t>(k)][static_cast<size_t>(at)] - 1;
            moved = true;
        }
        return moved;
    };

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
            // A run that opens at index 0 moves pos to -1, and the walk ends without a token.
            if (movePastRuns(pos) && pos < 0) return r;
        } while (pos == wordEnd || (pos != 0 && !IsDelimiter(units, pos, static_cast<wchar_t>(units[pos]))));
        // Take the text XIC tag with caret 7, a blank as delimiter and only XIC as key token. The
        // first stop is pos 3: begin 4, argIndex 0, word TAG. Then wordEnd is 3, pos reaches 0,
        // and XIC is found with argIndex 1. Two delimiters in a row enclose an empty word, which
        // counts as an argument too.
        int begin = (pos == 0 && !IsDelimiter(units, 0, static_cast<wchar_t>(units[0]))) ? 0 : pos + 1;
        ++argIndex;
        CString word;
        if (begin <= wordEnd && CheckForToken(units, units + begin, units + wordEnd, word)) {
            r.found = TRUE;
            r.token = word;
            r.tokenPos = begin;
            r.argIndex = argIndex;
            return r;
        }
        wordEnd = pos;
    }
}

BOOL CIntelliTextParser::ParseForKeyToken(CString& token, int& tokenPos, int& argIndex) {
    tokenPos = -1;
    argIndex = -1;
    token.Empty();
    if (!m_pOwner || !m_pOwner->GetSafeHwnd()) return FALSE;
    CString text;
    m_pOwner->GetWindowText(text);
    int start = 0, end = 0;
    m_pOwner->GetSel(start, end);
    if (text.IsEmpty() || start != end) return FALSE;
    Result r = ParseText(text, start);
    if (!r.found) return FALSE;
    token = r.token;
    tokenPos = r.tokenPos;
    argIndex = r.argIndex;
    return TRUE;
}

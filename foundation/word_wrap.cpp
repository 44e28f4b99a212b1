#include "foundation/word_wrap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/unit_text.h"

namespace {

// White space of the C locale; every unit above the ASCII range is a word character.
bool IsSpaceUnit(WCHAR ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

using qv::detail::ViewOf;

CString ToCString(std::u16string_view s) { return CString(s.data(), static_cast<int>(s.size())); }

bool EndsWithHardBreak(std::u16string_view s) { return s.size() >= 2 && s.substr(s.size() - 2) == u"\r\n"; }

}  // namespace

QV_CWordWrappedString::QV_CWordWrappedString(const CString& text, int length) : m_text(text) {
    SetMaxLineLength(length);
    Parse();
}

void QV_CWordWrappedString::SetString(const CString& text) {
    m_text = text;
    Parse();
}

QV_CWordWrappedString& QV_CWordWrappedString::operator=(const CString& text) {
    SetString(text);
    return *this;
}

QV_CWordWrappedString& QV_CWordWrappedString::operator=(const CString* text) {
    SetString(text != nullptr ? *text : CString());
    return *this;
}

void QV_CWordWrappedString::SetLineLength(int length) {
    SetMaxLineLength(length);
    Parse();
}

// Below 1 the piece cutting of Parse would never advance, so such lengths wrap at 1.
void QV_CWordWrappedString::SetMaxLineLength(int length) {
    if (length == -1) {
        m_maxLineLength = kNoLimit;
    } else {
        m_maxLineLength = length < 1 ? 1 : length;
    }
}

CString QV_CWordWrappedString::GetLine(int i) const {
    if (i < 0 || i >= GetNumLines()) return CString(u"INVALID_LINE_NUMBER");
    return m_lines[static_cast<std::size_t>(i)];
}

CString QV_CWordWrappedString::GetFullString(bool joined, bool hardBreaks) const {
    if (!joined) return m_text;
    std::u16string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::u16string_view line = ViewOf(m_lines[i]);
        out += line;
        if (i + 1 < m_lines.size() && !EndsWithHardBreak(line)) out += hardBreaks ? u"\r\n" : u"\r\r\n";
    }
    return ToCString(out);
}

BOOL QV_CWordWrappedString::IndentText(int count, int fromLine) {
    if (count < 1 || fromLine < 0 || fromLine >= GetNumLines()) return FALSE;
    for (std::size_t i = static_cast<std::size_t>(fromLine); i < m_lines.size(); ++i) {
        CString indented(u' ', count);
        indented += m_lines[i];
        m_lines[i] = std::move(indented);
    }
    return TRUE;
}

JmAutoPtr<QV_CWordWrappedString::LineIterator> QV_CWordWrappedString::CreateIterator() {
    return JmAutoPtr<LineIterator>(new LineIterator(&m_lines));
}

int QV_CWordWrappedString::Tokenize(std::vector<CString>& tokens) const {
    const std::u16string_view text = ViewOf(m_text);
    std::size_t wordStart = 0;
    auto endWord = [&](std::size_t at) {
        if (at > wordStart) tokens.push_back(ToCString(text.substr(wordStart, at - wordStart)));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            endWord(i);
            tokens.push_back(CString(u"\r\n"));
            i += 2;
            wordStart = i;
        } else if (IsSpaceUnit(text[i])) {
            endWord(i);
            tokens.push_back(ToCString(text.substr(i, 1)));
            wordStart = ++i;
        } else {
            ++i;
        }
    }
    endWord(text.size());
    return static_cast<int>(tokens.size());
}

// Lines are cut from views of the token, never by re-copying the rest of a long word, so the
// work stays linear in the text.
void QV_CWordWrappedString::Parse() {
    Clear();
    std::vector<CString> tokens;
    Tokenize(tokens);

    const std::int64_t max = m_maxLineLength;
    const std::size_t piece = static_cast<std::size_t>(m_maxLineLength);
    std::u16string line;
    std::int64_t width = 0;
    std::int64_t tabSurplus = 0;
    auto store = [this](std::u16string_view text) { m_lines.push_back(ToCString(text)); };

    for (const CString& token : tokens) {
        const std::u16string_view t = ViewOf(token);
        const bool isTab = t == u"\t";
        const bool isHardBreak = t == u"\r\n";
        const bool fits = !isHardBreak && static_cast<std::int64_t>(t.size()) + width <= max &&
                          !(isTab && width + 8 > max);
        if (fits) {
            line += t;
        } else {
            if (t == u" " || isHardBreak) {
                line += t;
                store(line);
                line.clear();
            } else if (line.empty()) {
                std::size_t offset = 0;
                for (; t.size() - offset >= piece; offset += piece) store(t.substr(offset, piece));
                line.assign(t.substr(offset));
            } else {
                store(line);
                std::size_t offset = 0;
                for (; t.size() - offset > piece; offset += piece) store(t.substr(offset, piece));
                line.assign(t.substr(offset));
            }
            tabSurplus = 0;
        }
        if (isTab) tabSurplus += 7;
        width = static_cast<std::int64_t>(line.size()) + tabSurplus;
    }
    if (!line.empty()) store(line);
}

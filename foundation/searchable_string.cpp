#include "foundation/searchable_string.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/unit_text.h"

namespace {

using View = std::u16string_view;

constexpr WCHAR kDefaultDelimiters[] = u" ,.?!@#$%^&*()-/\"';:[]+\\\t\r\n~";
static_assert(sizeof(kDefaultDelimiters) / sizeof(WCHAR) == 29, "28 delimiters and the terminator");

// The runtime's wide case mapping in the C locale changes A-Z and a-z only.
WCHAR LowerUnit(WCHAR ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch - u'A' + u'a') : ch; }
WCHAR UpperUnit(WCHAR ch) { return ch >= u'a' && ch <= u'z' ? static_cast<WCHAR>(ch - u'a' + u'A') : ch; }

using qv::detail::LengthOf;
using qv::detail::ViewOf;

CString Lowered(LPCWSTR text, int length) {
    CString lowered(text, length);
    lowered.MakeLower();
    return lowered;
}

int Index(std::size_t at) { return at == View::npos ? -1 : static_cast<int>(at); }

// The smaller of two search results, -1 counting as larger than any index.
int Earlier(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

}  // namespace

// ---- construction ----

QV_CSearchableString::QV_CSearchableString() : m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(const CString& text) : CString(text), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(LPCWSTR text) : CString(text), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(LPCWSTR text, int length)
    : CString(text, length), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(WCHAR ch, int count)
    : CString(ch, count), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(const char* text) : CString(text), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(const unsigned char* text)
    : CString(reinterpret_cast<const char*>(text)), m_tokenDelimiters(kDefaultDelimiters) {}
QV_CSearchableString::QV_CSearchableString(const QV_CSearchableString& other)
    : CString(other), m_tokenDelimiters(kDefaultDelimiters) {}

QV_CSearchableString& QV_CSearchableString::operator=(const QV_CSearchableString& other) {
    CString::operator=(other);
    m_tokenDelimiters = other.m_tokenDelimiters;
    return *this;
}

QV_CSearchableString& QV_CSearchableString::operator=(const CString& text) {
    CString::operator=(text);
    return *this;
}

QV_CSearchableString& QV_CSearchableString::operator=(LPCWSTR text) {
    CString::operator=(text);
    return *this;
}

const WCHAR* QV_CSearchableString::DefaultTokenDelimiters() { return kDefaultDelimiters; }

void QV_CSearchableString::SetTokenDelimiters(LPCWSTR delimiters) { m_tokenDelimiters = delimiters; }
void QV_CSearchableString::SetTokenDelimiters(const CString& delimiters) { m_tokenDelimiters = delimiters; }

// ---- editing ----

QV_CSearchableString& QV_CSearchableString::InsertAt(int pos, WCHAR ch) {
    const WCHAR text[2] = {ch, 0};
    return QV_CSearchableString::InsertAt(pos, text);
}

QV_CSearchableString& QV_CSearchableString::InsertAt(int pos, LPCWSTR text) {
    if (pos < 0 || LengthOf(text) == 0) return *this;
    if (pos < GetLength()) {
        Insert(pos, text);
    } else {
        Append(CString(u' ', pos - GetLength()));
        Append(text);
    }
    return *this;
}

QV_CSearchableString& QV_CSearchableString::DeleteAt(int pos, int count) {
    const int length = GetLength();
    if (pos < 0 || pos >= length || count == 0) return *this;
    const int rest = length - pos;
    Delete(pos, count < 0 || count > rest ? rest : count);
    return *this;
}

QV_CSearchableString& QV_CSearchableString::ReplaceAt(int pos, int count, LPCWSTR text) {
    Delete(pos, count);
    if (text != nullptr) Insert(pos, text);
    return *this;
}

// ---- forward search ----

bool QV_CSearchableString::IsDelimiter(WCHAR ch) const { return ViewOf(m_tokenDelimiters).find(ch) != View::npos; }

int QV_CSearchableString::CheckForWholeWord(int pos, int len) const {
    if (pos < 0) return -1;
    const View text = ViewOf(*this);
    const std::size_t at = static_cast<std::size_t>(pos);
    const std::size_t end = at + static_cast<std::size_t>(len < 0 ? 0 : len);
    if (at > 0 && at <= text.size() && !IsDelimiter(text[at - 1])) return -1;
    if (end < text.size() && !IsDelimiter(text[end])) return -1;
    return pos;
}

int QV_CSearchableString::FindFrom(LPCWSTR text, int textLength, int start, BOOL wholeWord) const {
    const View haystack = ViewOf(*this);
    const View needle(text, static_cast<std::size_t>(textLength));
    std::size_t from = static_cast<std::size_t>(start);
    for (;;) {
        const std::size_t at = haystack.find(needle, from);
        if (at == View::npos) return -1;
        if (!wholeWord || CheckForWholeWord(static_cast<int>(at), textLength) >= 0) return static_cast<int>(at);
        from = at + needle.size();
    }
}

int QV_CSearchableString::Find(LPCWSTR text, int start, BOOL wholeWord) {
    const int length = LengthOf(text);
    if (length == 0 || start < 0 || start > GetLength()) return -1;
    return FindFrom(text, length, start, wholeWord);
}

int QV_CSearchableString::Find(WCHAR ch, int start, BOOL wholeWord) {
    if (start < 0 || start > GetLength()) return -1;
    const View text = ViewOf(*this);
    std::size_t from = static_cast<std::size_t>(start);
    for (;;) {
        const std::size_t at = text.find(ch, from);
        if (at == View::npos) return -1;
        if (!wholeWord || CheckForWholeWord(static_cast<int>(at), 1) >= 0) return static_cast<int>(at);
        from = at + 1;
    }
}

int QV_CSearchableString::FindN(WCHAR ch, int start, int end, BOOL wholeWord) {
    const int length = GetLength();
    if (start < 0 || start >= length) return -1;
    const int stop = end > start ? (end < length ? end : length) : start + 1;
    const View range = ViewOf(*this).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(stop - start));
    const std::size_t at = range.find(ch);
    if (at == View::npos) return -1;
    const int found = start + static_cast<int>(at);
    return wholeWord ? CheckForWholeWord(found, 1) : found;
}

int QV_CSearchableString::FindNoCase(LPCWSTR text, int start, BOOL wholeWord) {
    const int length = LengthOf(text);
    if (length == 0 || start < 0 || start > GetLength()) return -1;
    QV_CSearchableString lowered(Lowered(GetString(), GetLength()));
    lowered.m_tokenDelimiters = m_tokenDelimiters;
    const CString needle = Lowered(text, length);
    return lowered.FindFrom(needle.GetString(), length, start, wholeWord);
}

int QV_CSearchableString::FindNoCase(WCHAR ch, int start, BOOL wholeWord) {
    return Earlier(QV_CSearchableString::Find(LowerUnit(ch), start, wholeWord),
                   QV_CSearchableString::Find(UpperUnit(ch), start, wholeWord));
}

int QV_CSearchableString::FindRegularExp(LPCWSTR pattern, int start) {
    if (start < 0 || start > GetLength()) return -1;
    if (m_regExp.RegComp(pattern) == nullptr) return -1;
    const int found = m_regExp.RegFind(GetString() + start);
    return found < 0 ? -1 : start + found;
}

// ---- backward search ----

int QV_CSearchableString::InternalReverseFind(LPCWSTR text, int start, BOOL wholeWord, bool noCase) const {
    const int textLength = LengthOf(text);
    const int length = GetLength();
    if (textLength == 0 || length == 0 || start < -1) return -1;
    int candidate = start == -1 || start >= length ? length - 1 : start;
    const CString loweredText = noCase ? Lowered(GetString(), length) : CString();
    const CString loweredNeedle = noCase ? Lowered(text, textLength) : CString();
    const View haystack = noCase ? ViewOf(loweredText) : ViewOf(*this);
    const View needle = noCase ? ViewOf(loweredNeedle) : View(text, static_cast<std::size_t>(textLength));
    while (candidate >= 0) {
        const int at = Index(haystack.rfind(needle, static_cast<std::size_t>(candidate)));
        if (at < 0) return -1;
        if (!wholeWord || CheckForWholeWord(at, textLength) >= 0) return at;
        candidate = at - 1;
    }
    return -1;
}

int QV_CSearchableString::ReverseFind(LPCWSTR text, int start, BOOL wholeWord) {
    return InternalReverseFind(text, start, wholeWord, false);
}

int QV_CSearchableString::ReverseFind(WCHAR ch) { return CString::ReverseFind(ch); }

int QV_CSearchableString::ReverseFindNoCase(LPCWSTR text, int start, BOOL wholeWord) {
    return InternalReverseFind(text, start, wholeWord, true);
}

int QV_CSearchableString::ReverseFindNoCase(WCHAR ch, int start, BOOL wholeWord) {
    const WCHAR text[2] = {ch, 0};
    return InternalReverseFind(text, start, wholeWord, true);
}

// ---- find and replace ----

int QV_CSearchableString::ReplacePlain(LPCWSTR find, LPCWSTR replacement, BOOL all, bool noCase,
                                       std::vector<QvTextSplice>* splices) {
    const int findLength = LengthOf(find);
    if (findLength == 0) return 0;
    const int replacementLength = LengthOf(replacement);
    // Case-insensitive occurrences come from a lowered copy of the text as it was at the start;
    // both forms search on from the end of each occurrence, never inside a replacement.
    const CString loweredText = noCase ? Lowered(GetString(), GetLength()) : CString();
    const CString loweredFind = noCase ? Lowered(find, findLength) : CString();
    const View original = ViewOf(*this);
    const View haystack = noCase ? ViewOf(loweredText) : original;
    const View needle = noCase ? ViewOf(loweredFind) : View(find, static_cast<std::size_t>(findLength));

    std::u16string result;
    std::size_t copied = 0;
    int count = 0;
    for (std::size_t at = haystack.find(needle); at != View::npos; at = haystack.find(needle, copied)) {
        result.append(original.substr(copied, at - copied));
        if (replacementLength > 0) result.append(replacement, static_cast<std::size_t>(replacementLength));
        copied = at + needle.size();
        ++count;
        if (splices != nullptr) splices->push_back({static_cast<int>(at), findLength, replacementLength});
        if (!all) break;
    }
    if (count == 0) return 0;
    result.append(original.substr(copied));
    CString::operator=(CString(result.data(), static_cast<int>(result.size())));
    return count;
}

int QV_CSearchableString::ReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all,
                                            std::vector<QvTextSplice>* splices) {
    if (m_regExp.RegComp(pattern) == nullptr) return 0;
    // The subject is never changed while searching: searching again just after an inserted
    // expansion is searching the rest of the original text, so the new text is built alongside.
    const CString subject(*this);
    const LPCWSTR units = subject.GetString();
    const int length = subject.GetLength();
    std::u16string result;
    int copied = 0;
    int from = 0;
    int count = 0;
    while (from <= length) {
        const int found = m_regExp.RegFind(units + from);
        if (found < 0) break;
        const int at = from + found;
        const int matched = m_regExp.GetFindLen();
        const std::unique_ptr<WCHAR[]> expansion(m_regExp.GetReplaceString(replacement != nullptr ? replacement : u""));
        const int expansionLength = LengthOf(expansion.get());
        result.append(units + copied, static_cast<std::size_t>(at - copied));
        if (expansionLength > 0) result.append(expansion.get(), static_cast<std::size_t>(expansionLength));
        copied = at + matched;
        ++count;
        if (splices != nullptr) splices->push_back({at, matched, expansionLength});
        if (!all) break;
        // After an empty match the unit there is kept and the search moves past it.
        from = matched > 0 ? copied : copied + 1;
    }
    if (count == 0) return 0;
    result.append(units + copied, static_cast<std::size_t>(length - copied));
    CString::operator=(CString(result.data(), static_cast<int>(result.size())));
    return count;
}

int QV_CSearchableString::FindReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all) {
    return ReplaceRegularExp(pattern, replacement, all, nullptr);
}

int QV_CSearchableString::FindReplace(LPCWSTR find, LPCWSTR replacement, BOOL all, int) {
    return ReplacePlain(find, replacement, all, false, nullptr);
}

int QV_CSearchableString::FindReplaceNoCase(LPCWSTR find, LPCWSTR replacement, BOOL all, int) {
    return ReplacePlain(find, replacement, all, true, nullptr);
}

// ---- fields ----

int QV_CSearchableString::GetFieldCount(WCHAR ch) {
    const WCHAR text[2] = {ch, 0};
    return QV_CSearchableString::GetFieldCount(text);
}

int QV_CSearchableString::GetFieldCount(LPCWSTR delimiter) {
    const int length = LengthOf(delimiter);
    int count = 1;
    if (length == 0) return count;
    for (int at = FindFrom(delimiter, length, 0, FALSE); at >= 0; at = FindFrom(delimiter, length, at + length, FALSE)) {
        ++count;
    }
    return count;
}

QV_CSearchableString QV_CSearchableString::GetField(LPCWSTR delimiter, int index) {
    const int length = LengthOf(delimiter);
    if (index < 0) return QV_CSearchableString();
    int begin = 0;
    for (int field = 0;; ++field) {
        const int at = length == 0 ? -1 : FindFrom(delimiter, length, begin, FALSE);
        if (field == index) return QV_CSearchableString(Mid(begin, (at < 0 ? GetLength() : at) - begin));
        if (at < 0) return QV_CSearchableString();
        begin = at + length;
    }
}

QV_CSearchableString QV_CSearchableString::GetField(WCHAR ch, int index) {
    const WCHAR text[2] = {ch, 0};
    return GetField(text, index);
}

QV_CSearchableString QV_CSearchableString::GetDelimitedField(LPCWSTR open, LPCWSTR close, int index) {
    const int openLength = LengthOf(open);
    const int closeLength = LengthOf(close);
    if (index < 0 || openLength == 0 || closeLength == 0) return QV_CSearchableString();
    int from = 0;
    int inside = 0;
    int closeAt = 0;
    for (int pair = 0; pair <= index; ++pair) {
        const int openAt = FindFrom(open, openLength, from, FALSE);
        if (openAt < 0) return QV_CSearchableString();
        inside = openAt + openLength;
        closeAt = FindFrom(close, closeLength, inside, FALSE);
        if (closeAt < 0) return QV_CSearchableString();
        from = closeAt + closeLength;
    }
    return QV_CSearchableString(Mid(inside, closeAt - inside));
}

/*
 * Keeps a text whose wrap marks can be taken out, exchanged and put back without losing where they
 * stood or what is selected. The recorded break positions, the break text now standing at them and
 * the selection form one state, in indexes of the text as it is at that moment. Edits,
 * replacements, field calls and the finds other than FindN run through WithBreaksOut: the breaks
 * come out, the base class works on the plain text, and the breaks go back in, shifting the
 * selection on the way. Code that changes the plain text must move the recorded positions before
 * the breaks return.
 */
#include "foundation/soft_break_string.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/unit_text.h"
#include "foundation/word_wrap.h"

namespace {

using View = std::u16string_view;

constexpr WCHAR kSoftLineBreak[] = u"\r\r\n";

using qv::detail::LengthOf;
using qv::detail::ViewOf;

// Tests low first, so the callers' ranges must not be inverted; they pass a high bound that is at
// least the low one.
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Where a selection bound lands after `removed` units at pos became `inserted` units. A start
// inside the replaced units goes to the replacement's first unit, an end to its last.
int StartThrough(int start, const QvTextSplice& s) {
    // With pos 4, removed 3, inserted 5: start 3 stays, 5 lies inside and becomes 4, 7 lies behind
    // and becomes 9. A pure insertion at the start itself pushes it on, so the selection stays on
    // its units.
    if (start < s.pos) return start;
    if (start >= s.pos + s.removed) return start + s.inserted - s.removed;
    return s.pos;
}

int EndThrough(int end, const QvTextSplice& s) {
    if (end < s.pos) return end;
    if (end >= s.pos + s.removed) return end + s.inserted - s.removed;
    // With pos 4, removed 3, inserted 5, an end at 6 becomes 8, the last new unit. When nothing is
    // inserted this is pos - 1, so a selection deleted as a whole becomes an empty one at pos.
    return s.pos + s.inserted - 1;
}

}  // namespace

// The constructors fill m_breakText from the constant array, which exists before any dynamic
// initialisation, so building an object of static storage elsewhere does not depend on this string
// having been built first.
const CString QV_CSearchableStringWithSoftLineBreaks::c_SOFT_LINE_BREAK(kSoftLineBreak);

// ---- construction ----

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks() : m_breakText(kSoftLineBreak) {}

// The bounds are stored as given and count any breaks already in the text. m_breaksLocated stays
// false, so the first operation that needs the positions searches for them.
QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(const CString& text, int selectionStart,
                                                                               int selectionEnd)
    : QV_CSearchableString(text),
      m_breakText(kSoftLineBreak),
      m_selectionStart(selectionStart),
      m_selectionEnd(selectionEnd) {}

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(WCHAR ch, int count)
    : QV_CSearchableString(ch, count), m_breakText(kSoftLineBreak), m_selectionStart(0), m_selectionEnd(-1) {}

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(LPCWSTR text)
    : QV_CSearchableString(text), m_breakText(kSoftLineBreak), m_selectionStart(0), m_selectionEnd(-1) {}

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(const char* text)
    : QV_CSearchableString(text), m_breakText(kSoftLineBreak), m_selectionStart(0), m_selectionEnd(-1) {}

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(const unsigned char* text)
    : QV_CSearchableString(text), m_breakText(kSoftLineBreak), m_selectionStart(0), m_selectionEnd(-1) {}

QV_CSearchableStringWithSoftLineBreaks::QV_CSearchableStringWithSoftLineBreaks(
    const QV_CSearchableStringWithSoftLineBreaks& other)
    : QV_CSearchableString(other),
      m_bReplaced(other.m_bReplaced),
      m_breakText(other.m_breakText),
      m_selectionStart(other.m_selectionStart),
      m_selectionEnd(other.m_selectionEnd),
      m_breaksLocated(other.m_breaksLocated) {
    SetTokenDelimiters(other.GetTokenDelimiters());
    m_breakPositions.Copy(other.m_breakPositions);
}

QV_CSearchableStringWithSoftLineBreaks& QV_CSearchableStringWithSoftLineBreaks::operator=(
    const QV_CSearchableStringWithSoftLineBreaks& other) {
    if (this == &other) return *this;
    QV_CSearchableString::operator=(other);
    m_bReplaced = other.m_bReplaced;
    m_breakText = other.m_breakText;
    m_selectionStart = other.m_selectionStart;
    m_selectionEnd = other.m_selectionEnd;
    m_breakPositions.Copy(other.m_breakPositions);
    // Travels with the positions: a copy of a text that was not yet searched is still searched
    // when its breaks are first needed.
    m_breaksLocated = other.m_breaksLocated;
    return *this;
}

QV_CSearchableStringWithSoftLineBreaks& QV_CSearchableStringWithSoftLineBreaks::operator=(const CString& text) {
    CString::operator=(text);
    ResetForNewText();
    return *this;
}

QV_CSearchableStringWithSoftLineBreaks& QV_CSearchableStringWithSoftLineBreaks::operator=(LPCWSTR text) {
    CString::operator=(text);
    ResetForNewText();
    return *this;
}

QV_CSearchableStringWithSoftLineBreaks& QV_CSearchableStringWithSoftLineBreaks::operator=(const char* text) {
    CString::operator=(text);
    ResetForNewText();
    return *this;
}

QV_CSearchableStringWithSoftLineBreaks::~QV_CSearchableStringWithSoftLineBreaks() = default;

// Must run after the new text is assigned, because it ends by searching that text. m_bReplaced has
// to be cleared before the search, or LocateAllSoftLineBreaks would keep the positions of the old
// text.
void QV_CSearchableStringWithSoftLineBreaks::ResetForNewText() {
    SetTokenDelimiters(DefaultTokenDelimiters());
    m_regExp = QV_CRegExpression();
    m_selectionStart = 0;
    m_selectionEnd = -1;
    m_bReplaced = FALSE;
    m_breakText = kSoftLineBreak;
    LocateAllSoftLineBreaks();
}

// ---- selection and breaks ----

void QV_CSearchableStringWithSoftLineBreaks::SetSelection(int start, int end) {
    m_selectionStart = start;
    m_selectionEnd = end;
}

void QV_CSearchableStringWithSoftLineBreaks::GetSelection(int& start, int& end) const {
    start = m_selectionStart;
    end = m_selectionEnd;
}

// The state has three forms: m_bReplaced FALSE means the real breaks stand in the text; TRUE with
// a non-empty m_breakText means that text stands at the recorded positions; TRUE with an empty one
// means the breaks are out.
BOOL QV_CSearchableStringWithSoftLineBreaks::WereSoftLineBreaksRemoved() const {
    return m_bReplaced && m_breakText.IsEmpty();
}

void QV_CSearchableStringWithSoftLineBreaks::EnsureLocated() {
    if (!m_breaksLocated) LocateAllSoftLineBreaks();
}

int QV_CSearchableStringWithSoftLineBreaks::LocateAllSoftLineBreaks() {
    m_breaksLocated = true;
    // Once the breaks are replaced, the text may hold nothing to search for, and the recorded
    // positions are the sole memory of where they belong, so they must not be cleared here.
    if (m_bReplaced) return static_cast<int>(m_breakPositions.GetSize());
    m_breakPositions.RemoveAll();
    const View text = ViewOf(*this);
    // A break cannot overlap another, since its only line feed is its last unit, so going on from
    // at + 1 finds the same places as skipping the whole break. The positions come out ascending,
    // which the other methods rely on.
    for (std::size_t at = text.find(kSoftLineBreak); at != View::npos; at = text.find(kSoftLineBreak, at + 1)) {
        m_breakPositions.Add(static_cast<int>(at));
    }
    return static_cast<int>(m_breakPositions.GetSize());
}

void QV_CSearchableStringWithSoftLineBreaks::UpdateSelection(BOOL insert, const CString& text) {
    // This covers no selection (-1, -1) and also the caret at the very start (0, -1), which no
    // break can move because no position is below 0.
    if (m_selectionStart == -1 || m_selectionEnd == -1) return;
    const int* positions = m_breakPositions.GetData();
    const INT_PTR count = m_breakPositions.GetSize();
    if (insert) {
        // The positions are those of the text with the insertions made; a bound already moved
        // past the earlier insertions is in the same terms.
        for (INT_PTR i = 0; i < count; ++i) {
            // With plain breaks at 2 and 4, the positions after insertion are 2 and 7; a start at
            // 5 goes to 8 past the first and to 11 past the second. The start needs a position
            // strictly below it, so a start right at a break stays in front of it, while an end at
            // that index moves past it. An empty selection (2, 1) therefore stays empty.
            if (positions[i] < m_selectionStart) m_selectionStart += text.GetLength();
            if (positions[i] <= m_selectionEnd) m_selectionEnd += text.GetLength();
        }
        return;
    }
    // The positions are those of the text before the removal, so each is compared with the
    // selection as it was before any of them moved it. A bound on a unit of a break text goes
    // to the unit after the break (a start) or before it (an end), never further.
    const int length = text.GetLength();
    const int start = m_selectionStart;
    const int end = m_selectionEnd;
    for (INT_PTR i = 0; i < count; ++i) {
        const int at = positions[i];
        // In "ab", break, "cd" the break is at 2. A start at 6 drops by 3 to 3, but a start at 3,
        // inside the break, drops only by 1 to 2. An end at 3 drops by 2 to 1, the unit before the
        // break.
        if (at < start) m_selectionStart -= std::min(length, start - at);
        if (at <= end) m_selectionEnd -= std::min(length, end - at + 1);
    }
}

// Works for each form of the break text, empty included, and returns the number of breaks. The
// selection goes first to the text without breaks and then to the new one, so each UpdateSelection
// call must see the matching positions: the old ones before the loop, the rewritten ones after it.
int QV_CSearchableStringWithSoftLineBreaks::ReplaceSoftLineBreaksWith(const CString& newText) {
    LocateAllSoftLineBreaks();
    // A copy is needed because m_breakText is overwritten below while the old text's length still
    // guides the loop.
    const CString current = m_bReplaced ? m_breakText : c_SOFT_LINE_BREAK;
    UpdateSelection(FALSE, current);

    // One pass: the text between breaks is copied once and every break replaced on the way.
    const View text = ViewOf(*this);
    const int length = static_cast<int>(text.size());
    const int currentLength = current.GetLength();
    int* positions = m_breakPositions.GetData();
    const INT_PTR count = m_breakPositions.GetSize();
    const View insert = ViewOf(newText);
    std::u16string result;
    result.reserve(static_cast<std::size_t>(length) + static_cast<std::size_t>(count) * insert.size());
    int copied = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        // Keeps the cut points ascending and within the text, so the unsigned lengths given to
        // substr cannot wrap and the last substr cannot start past the end.
        const int at = Clamp(positions[i], copied, length);
        result.append(text.substr(static_cast<std::size_t>(copied), static_cast<std::size_t>(at - copied)));
        // The position is where the new break text begins in the result. Removing breaks at 2 and
        // 7 from "ab", break, "cd", break, "ef" records 2 and 4; putting them back yields 2 and 7
        // again.
        positions[i] = static_cast<int>(result.size());
        result.append(insert);
        copied = std::min(at + currentLength, length);
    }
    result.append(text.substr(static_cast<std::size_t>(copied)));
    // The view of the old text is dead from here on, as the assignment may replace the buffer it
    // points into.
    CString::operator=(CString(result.data(), static_cast<int>(result.size())));

    UpdateSelection(TRUE, newText);
    m_breakText = newText;
    m_bReplaced = TRUE;
    return static_cast<int>(count);
}

int QV_CSearchableStringWithSoftLineBreaks::RemoveSoftLineBreaks() {
    if (WereSoftLineBreaksRemoved()) return static_cast<int>(m_breakPositions.GetSize());
    return ReplaceSoftLineBreaksWith(CString());
}

int QV_CSearchableStringWithSoftLineBreaks::ReInsertSoftLineBreaks() {
    if (!m_bReplaced) {
        EnsureLocated();
        return static_cast<int>(m_breakPositions.GetSize());
    }
    const int count = ReplaceSoftLineBreaksWith(c_SOFT_LINE_BREAK);
    // ReplaceSoftLineBreaksWith has just set the flag. With the real breaks back, clearing it lets
    // later calls find them by searching the text again.
    m_bReplaced = FALSE;
    return count;
}

int QV_CSearchableStringWithSoftLineBreaks::GetNumberOfSoftLineBreaks(int upTo) {
    EnsureLocated();
    const int* positions = m_breakPositions.GetData();
    const int* end = positions + m_breakPositions.GetSize();
    // The binary search needs ascending positions. With breaks at 2 and 7, upTo 7 gives 1 and upTo
    // 8 gives 2; the index counts in the text as it stands.
    return static_cast<int>(std::lower_bound(positions, end, upTo) - positions);
}

// Walks breaks and splices together in one pass. The splices must be ascending and in indexes of
// the text before any of them was made, because they are compared with unmoved positions; delta
// carries the length change of those already passed.
void QV_CSearchableStringWithSoftLineBreaks::MoveBreaksThrough(const std::vector<QvTextSplice>& splices) {
    if (splices.empty()) return;
    int* positions = m_breakPositions.GetData();
    const INT_PTR count = m_breakPositions.GetSize();
    INT_PTR kept = 0;
    std::size_t next = 0;
    int delta = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        const int at = positions[i];
        // A break stands before the unit at its index: splices wholly before it move it, one
        // that begins at it leaves it in front of the new text.
        while (next < splices.size() && splices[next].pos < at && splices[next].pos + splices[next].removed <= at) {
            delta += splices[next].inserted - splices[next].removed;
            ++next;
        }
        // The break stood among replaced units, so it goes in front of what replaced them. For
        // breaks at 2 and 4 and a splice at 1 removing 3 and inserting 1, the first goes to 1 and
        // the second, just behind the splice, to 2.
        const bool inside = next < splices.size() && splices[next].pos < at;
        const int moved = inside ? splices[next].pos + delta : at + delta;
        // Breaks whose units between were all deleted come together as one.
        if (kept > 0 && positions[kept - 1] == moved) continue;
        // Writing in place is possible because kept never exceeds i. If the same splice inserted
        // nothing, both breaks would land on 1 and just one would be kept.
        positions[kept++] = moved;
    }
    m_breakPositions.SetSize(kept);
}

void QV_CSearchableStringWithSoftLineBreaks::MoveSelectionThrough(const QvTextSplice& splice) {
    if (m_selectionStart < 0) return;
    if (m_selectionEnd < m_selectionStart) {
        // An empty selection is a caret: it stays in front of the unit it was in front of.
        m_selectionStart = StartThrough(m_selectionStart, splice);
        m_selectionEnd = m_selectionStart - 1;
        return;
    }
    m_selectionStart = StartThrough(m_selectionStart, splice);
    m_selectionEnd = EndThrough(m_selectionEnd, splice);
}

// For a single edit on the text without breaks: the splice counts in that text, so this must be
// called while the breaks are out.
void QV_CSearchableStringWithSoftLineBreaks::Spliced(const QvTextSplice& splice) {
    MoveBreaksThrough({splice});
    MoveSelectionThrough(splice);
}

// The return type is deduced, so this definition has to stand before its first use in the file.
// The operation must return a value, which is why lambdas with nothing to report return 0. An
// index it returns is still one of the text without breaks.
template <class Operation>
auto QV_CSearchableStringWithSoftLineBreaks::WithBreaksOut(Operation operation) {
    // Breaks that were already out stay out, so calls can be nested and a caller can keep them out
    // over several operations. If another text stood at the positions, that text is removed and
    // real soft breaks come back in its place.
    const bool wereRemoved = WereSoftLineBreaksRemoved();
    if (!wereRemoved) RemoveSoftLineBreaks();
    auto result = operation();
    if (!wereRemoved) ReInsertSoftLineBreaks();
    return result;
}

int QV_CSearchableStringWithSoftLineBreaks::WordWrapText(int width) {
    // Has to be read before the removal, while the selection and the length both still count the
    // old breaks.
    const bool caretAtEnd = m_selectionStart == GetLength();
    if (!WereSoftLineBreaksRemoved()) RemoveSoftLineBreaks();
    const QV_CWordWrappedString wrapped(*this, width);
    CString::operator=(wrapped.GetFullString(true, false));
    // Must precede the search: with the flag still set, LocateAllSoftLineBreaks would return the
    // old positions instead of finding the new wraps.
    m_bReplaced = FALSE;
    const int count = LocateAllSoftLineBreaks();
    m_breakText = c_SOFT_LINE_BREAK;
    // The removal left the selection in the text without breaks; this carries it to the wrapped
    // text using the positions just found.
    UpdateSelection(TRUE, c_SOFT_LINE_BREAK);
    if (caretAtEnd) m_selectionStart = m_selectionEnd = GetLength();
    return count;
}

BOOL QV_CSearchableStringWithSoftLineBreaks::ReplaceSelectionWith(const CString& text) {
    if (m_selectionStart == -1 && m_selectionEnd == -1) return FALSE;
    // The selection is read inside the lambda because taking the breaks out has shifted it to the
    // plain text.
    WithBreaksOut([&] {
        const int length = GetLength();
        const int start = Clamp(m_selectionStart, 0, length);
        // The clamp turns a selection past the last unit into an append: for length 5 and (5, 5)
        // the start is 5, and the one unit to remove is cut to 0.
        const int removed = Clamp(m_selectionEnd - start + 1, 0, length - start);
        CString result = Left(start);
        result.Append(text);
        result.Append(GetString() + start + removed, length - start - removed);
        CString::operator=(result);
        // Only the breaks go through the splice; the selection is set outright to the new text.
        // Empty text gives (start, start - 1), a caret where the old units were.
        MoveBreaksThrough({{start, removed, text.GetLength()}});
        m_selectionStart = start;
        m_selectionEnd = start + text.GetLength() - 1;
        return 0;
    });
    return TRUE;
}

// ---- editing ----

QV_CSearchableString& QV_CSearchableStringWithSoftLineBreaks::InsertAt(int pos, WCHAR ch) {
    const WCHAR text[2] = {ch, 0};
    return InsertAt(pos, text);
}

QV_CSearchableString& QV_CSearchableStringWithSoftLineBreaks::InsertAt(int pos, LPCWSTR text) {
    WithBreaksOut([&] {
        const int length = GetLength();
        const int inserted = LengthOf(text);
        if (pos < 0 || inserted == 0) return 0;
        // Beyond the end the blanks that pad up to pos are inserted too.
        const QvTextSplice splice = pos < length ? QvTextSplice{pos, 0, inserted} : QvTextSplice{length, 0, pos - length + inserted};
        QV_CSearchableString::InsertAt(pos, text);
        Spliced(splice);
        return 0;
    });
    return *this;
}

QV_CSearchableString& QV_CSearchableStringWithSoftLineBreaks::DeleteAt(int pos, int count) {
    WithBreaksOut([&] {
        const int length = GetLength();
        if (pos < 0 || pos >= length || count == 0) return 0;
        // A negative count, or one past the end, means the rest of the text: for length 10 and pos
        // 7, both -1 and 5 give 3. Comparing with length - pos avoids the overflow that pos +
        // count could have. The splice must match what the base call removes.
        const int removed = count < 0 || count > length - pos ? length - pos : count;
        QV_CSearchableString::DeleteAt(pos, count);
        Spliced({pos, removed, 0});
        return 0;
    });
    return *this;
}

QV_CSearchableString& QV_CSearchableStringWithSoftLineBreaks::ReplaceAt(int pos, int count, LPCWSTR text) {
    WithBreaksOut([&] {
        const int length = GetLength();
        // The splice has to describe the base call's change. A position outside the text is taken
        // as its nearest end, and a count of 0 or less removes nothing, leaving a plain insertion.
        const int at = Clamp(pos, 0, length);
        const int removed = count > 0 && at < length ? std::min(count, length - at) : 0;
        QV_CSearchableString::ReplaceAt(pos, count, text);
        Spliced({at, removed, LengthOf(text)});
        return 0;
    });
    return *this;
}

// ---- finding ----

int QV_CSearchableStringWithSoftLineBreaks::FindTextW(const CString& text, BOOL noCase, int start, BOOL wholeWord,
                                                      BOOL forward) {
    // The returned index and the selection part ways here. In "ab", break, "cd", finding "d"
    // returns 3, but the selection set to (3, 3) becomes (6, 6) once the break is back. The base
    // calls are qualified because the overrides lead back to this method.
    return WithBreaksOut([&] {
        int found;
        if (forward) {
            found = noCase ? QV_CSearchableString::FindNoCase(text, start, wholeWord)
                           : QV_CSearchableString::Find(text, start, wholeWord);
        } else {
            found = noCase ? QV_CSearchableString::ReverseFindNoCase(text, start, wholeWord)
                           : QV_CSearchableString::ReverseFind(text, start, wholeWord);
        }
        if (found >= 0) {
            SetSelection(found, found + text.GetLength() - 1);
        } else {
            SetSelection(-1, -1);
        }
        return found;
    });
}

int QV_CSearchableStringWithSoftLineBreaks::FindN(WCHAR ch, int start, int end, BOOL wholeWord) {
    const int found = QV_CSearchableString::FindN(ch, start, end, wholeWord);
    // A miss is reported as the length, not as a negative number, so callers have to compare the
    // result with GetLength().
    const int at = found >= 0 ? found : GetLength();
    SetSelection(at, at);
    return at;
}

int QV_CSearchableStringWithSoftLineBreaks::Find(LPCWSTR text, int start, BOOL wholeWord) {
    return FindTextW(CString(text), FALSE, start, wholeWord, TRUE);
}

int QV_CSearchableStringWithSoftLineBreaks::Find(WCHAR ch, int start, BOOL wholeWord) {
    return FindTextW(CString(ch, 1), FALSE, start, wholeWord, TRUE);
}

int QV_CSearchableStringWithSoftLineBreaks::FindNoCase(LPCWSTR text, int start, BOOL wholeWord) {
    return FindTextW(CString(text), TRUE, start, wholeWord, TRUE);
}

int QV_CSearchableStringWithSoftLineBreaks::FindNoCase(WCHAR ch, int start, BOOL wholeWord) {
    return FindTextW(CString(ch, 1), TRUE, start, wholeWord, TRUE);
}

int QV_CSearchableStringWithSoftLineBreaks::ReverseFind(LPCWSTR text, int start, BOOL wholeWord) {
    return FindTextW(CString(text), FALSE, start, wholeWord, FALSE);
}

int QV_CSearchableStringWithSoftLineBreaks::ReverseFind(WCHAR ch) {
    return FindTextW(CString(ch, 1), FALSE, -1, FALSE, FALSE);
}

int QV_CSearchableStringWithSoftLineBreaks::ReverseFindNoCase(LPCWSTR text, int start, BOOL wholeWord) {
    return FindTextW(CString(text), TRUE, start, wholeWord, FALSE);
}

int QV_CSearchableStringWithSoftLineBreaks::ReverseFindNoCase(WCHAR ch, int start, BOOL wholeWord) {
    return FindTextW(CString(ch, 1), TRUE, start, wholeWord, FALSE);
}

int QV_CSearchableStringWithSoftLineBreaks::FindRegularExp(LPCWSTR pattern, int start) {
    WithBreaksOut([&] {
        const int found = QV_CSearchableString::FindRegularExp(pattern, start);
        if (found >= 0) {
            // The match length is held by m_regExp after the search. An empty match gives an end
            // one below the start, a caret.
            SetSelection(found, found + m_regExp.GetFindLen() - 1);
        } else {
            SetSelection(GetLength(), GetLength());
        }
        return found;
    });
    // Read after the breaks are back, so it counts them: a match on "d" in "ab", break, "cd"
    // returns 6, where Find returns 3.
    return m_selectionStart;
}

// ---- replacing ----

int QV_CSearchableStringWithSoftLineBreaks::FindReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all) {
    return WithBreaksOut([&] {
        std::vector<QvTextSplice> splices;
        const int count = ReplaceRegularExp(pattern, replacement, all, &splices);
        // Runs before the breaks return, as they are put back at the recorded positions. The
        // selection needs no such move because it is set afresh to the new end.
        MoveBreaksThrough(splices);
        SetSelection(GetLength(), GetLength());
        return count;
    });
}

int QV_CSearchableStringWithSoftLineBreaks::FindReplace(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag) {
    if (all) {
        return WithBreaksOut([&] {
            std::vector<QvTextSplice> splices;
            const int count = ReplacePlain(find, replacement, TRUE, false, &splices);
            MoveBreaksThrough(splices);
            SetSelection(GetLength(), GetLength());
            return count;
        });
    }
    if (FindTextW(CString(find), FALSE, 0, flag, TRUE) < 0) return 0;
    // The found range passes between the two calls through the selection. Each call takes the
    // breaks out and puts them back, and the selection survives that: (2, 3) with a break at 2
    // becomes (2, 6) and then (2, 3) again.
    ReplaceSelectionWith(CString(replacement));
    return 1;
}

int QV_CSearchableStringWithSoftLineBreaks::FindReplaceNoCase(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag) {
    if (all) {
        return WithBreaksOut([&] {
            std::vector<QvTextSplice> splices;
            const int count = ReplacePlain(find, replacement, TRUE, true, &splices);
            MoveBreaksThrough(splices);
            SetSelection(GetLength(), GetLength());
            return count;
        });
    }
    // A miss clears the selection and leaves the text unchanged; a hit ends with the replacement
    // selected.
    if (FindTextW(CString(find), TRUE, 0, flag, TRUE) < 0) return 0;
    ReplaceSelectionWith(CString(replacement));
    return 1;
}

// ---- fields ----

int QV_CSearchableStringWithSoftLineBreaks::GetFieldCount(WCHAR ch) {
    // Counting without breaks lets a delimiter be recognised even where a wrap had split it.
    return WithBreaksOut([&] { return QV_CSearchableString::GetFieldCount(ch); });
}

int QV_CSearchableStringWithSoftLineBreaks::GetFieldCount(LPCWSTR delimiter) {
    return WithBreaksOut([&] { return QV_CSearchableString::GetFieldCount(delimiter); });
}

QV_CSearchableStringWithSoftLineBreaks QV_CSearchableStringWithSoftLineBreaks::GetField(LPCWSTR delimiter, int index) {
    // The field is built while the breaks are out, so it carries none of this text's wraps; it
    // starts as a text of its own with an empty selection at 0.
    return WithBreaksOut(
        [&] { return QV_CSearchableStringWithSoftLineBreaks(QV_CSearchableString::GetField(delimiter, index)); });
}

QV_CSearchableStringWithSoftLineBreaks QV_CSearchableStringWithSoftLineBreaks::GetField(WCHAR ch, int index) {
    return WithBreaksOut([&] { return QV_CSearchableStringWithSoftLineBreaks(QV_CSearchableString::GetField(ch, index)); });
}

QV_CSearchableStringWithSoftLineBreaks QV_CSearchableStringWithSoftLineBreaks::GetDelimitedField(LPCWSTR open,
                                                                                                 LPCWSTR close,
                                                                                                 int index) {
    return WithBreaksOut([&] {
        return QV_CSearchableStringWithSoftLineBreaks(QV_CSearchableString::GetDelimitedField(open, close, index));
    });
}

// Tokens, tag operands, element parts and instruction parameters.
#include "foundation/operand_text.h"

#include "resources/resource.h"

namespace {

bool Contains(const CString& set, WCHAR ch) {
    return ch != 0 && set.Find(ch) >= 0;
}

// The units first through last, clipped to the text; empty when the range is empty.
CString Units(const CString& text, int first, int last) {
    if (first < 0) first = 0;
    if (last > text.GetLength() - 1) last = text.GetLength() - 1;
    if (last < first) return CString();
    return text.Mid(first, last - first + 1);
}

// The set without its leading blank.
CString WithoutLeadingBlank(const CString& set) {
    if (!set.IsEmpty() && set[0] == u' ') return set.Mid(1);
    return set;
}

// The end (exclusive) of a bracketed operand scanned forward from 'from': the first unit of
// stops met after the brackets have closed, or the length.
int ScanBracketsForward(const CString& text, int from, const CString& stops) {
    int depth = 0;
    bool closed = false;
    int i = from < 0 ? 0 : from;
    for (; i < text.GetLength(); ++i) {
        WCHAR ch = text[i];
        if (closed && Contains(stops, ch)) break;
        if (ch == u'[') {
            ++depth;
        } else if (ch == u']') {
            if (depth > 1) --depth;
            else closed = true;
        }
    }
    return i;
}

// The first index of a bracketed operand scanned backward from 'from' down to index 1.
int ScanBracketsBackward(const CString& text, int from, const CString& stops) {
    int depth = 0;
    bool closed = false;
    for (int i = from < text.GetLength() ? from : text.GetLength() - 1; i >= 1; --i) {
        WCHAR ch = text[i];
        if (closed && Contains(stops, ch)) return i + 1;
        if (ch == u']') {
            ++depth;
        } else if (ch == u'[') {
            if (depth > 1) --depth;
            else closed = true;
        }
    }
    return 0;
}

}  // namespace

CString QvGetTokenDelimiters(eTokenOptions option) {
    switch (option) {
        case eTokenNameParts: return CString(u" +-/()\"[].<>=*");
        case eTokenElementSeparators: return CString(u".[]");
        case eTokenWholeTag: return CString(u" +-/()\"<>=*");
        case eTokenArgument: return CString(u",)+-/()\"<>=*");
        case eTokenSubscripts: return CString(u" []+-/()\"<>=*");
    }
    return CString();
}

extern "C" int QvFindOneOf(int pos, const CString& text, BOOL forward, const CString& delimiters) {
    const int length = text.GetLength();
    if (pos < 0 || pos >= length) return pos;
    const int step = forward ? 1 : -1;
    for (int i = pos; i >= 0 && i < length; i += step) {
        if (!Contains(delimiters, text[i])) continue;
        int next = i - step;
        if (next < 0) next = 0;
        if (next > length) next = length;
        return next;
    }
    return forward ? length : -1;
}

CString QvGetToken(int pos, const CString& text, const CString& delimiters, int& start, int& end) {
    if (pos < 0 || pos > text.GetLength() || text.IsEmpty()) return CString();
    start = QvFindOneOf(pos, text, FALSE, delimiters);
    end = QvFindOneOf(pos, text, TRUE, delimiters);
    CString token = Units(text, start, end);
    token.Trim();
    return token;
}

CString QvGetToken(int pos, const CString& text, const CString& delimiters) {
    int start = 0, end = 0;
    return QvGetToken(pos, text, delimiters, start, end);
}

BOOL QvGetOneTagOperandFromText(const CString& text, int pos, CString& operand, eTokenOptions option) {
    const CString delimiters = QvGetTokenDelimiters(option);
    const CString stops = WithoutLeadingBlank(delimiters);
    int start = -1, end = -1;
    operand = QvGetToken(pos, text, delimiters, start, end);
    if (start > end) return FALSE;

    if (!operand.IsEmpty() && operand[0] == u'.' && pos >= 1 && !Contains(delimiters, u'.')) {
        // A member: the subscripted tag before it is found by the backward bracket scan.
        operand.Insert(0, u']');
    } else if (operand != text) {
        int e = QvFindOneOf(end, text, TRUE, stops);
        if (e != -1 && e + 1 >= 0 && e + 1 < text.GetLength() && text[e + 1] == u'[' && e + 1 > end)
            operand += Units(text, end + 1, e + 1);
    }
    if (start == -1) start = 0;

    const bool opens = operand.Find(u'[') >= 0;
    const bool closes = operand.Find(u']') >= 0;
    if (opens && !closes) {
        operand = Units(text, start, ScanBracketsForward(text, end, stops) - 1);
    } else if (closes && !opens) {
        operand = Units(text, ScanBracketsBackward(text, start - 1, stops), end);
    }
    operand.Trim();
    return TRUE;
}

extern "C" int QvFindTagTokenWithinOperand(CString& operand) {
    const CString ends = QvGetTokenDelimiters(eTokenWholeTag);
    if (operand.Find(u'[') < 0 && operand.Find(u']') < 0) return operand.FindOneOf(ends.GetString());

    enum class State { Outside, Bracket, Quote } state = State::Outside;
    int depth = 0;
    for (int i = 0; i < operand.GetLength(); ++i) {
        const WCHAR ch = operand[i];
        switch (state) {
            case State::Outside:
                if (ch == u'"' && i == 0) {
                    state = State::Quote;
                } else if (ch == u'[') {
                    state = State::Bracket;
                    depth = 1;
                } else if (Contains(ends, ch)) {
                    return i == 0 ? 0 : i - 1;
                }
                break;
            case State::Bracket:
                if (ch == u'[') ++depth;
                else if (ch == u']' && --depth == 0) state = State::Outside;
                break;
            case State::Quote:
                if (ch == u'"') state = State::Outside;
                break;
        }
    }
    return -1;
}

BOOL QvSeperateElementsFromTag(const CString& text, BOOL keepEmbedded, CString& tag, CString& elements) {
    tag = text;
    elements.Empty();
    // The text the editors show for an unknown operand (string 3112, "??").
    CString unknown;
    unknown.LoadString(IDS_UNKNOWN_OPERAND);
    if (text.IsEmpty() || text == unknown || QvIsNumeric(text, TRUE)) return FALSE;

    const CString base = QvGetToken(0, text, QvGetTokenDelimiters(eTokenNameParts));
    if (base == text) {
        tag = base;
        return FALSE;
    }
    elements = text.Mid(base.GetLength());
    if (!elements.IsEmpty() && elements[0] == u'.') elements.Delete(0);

    if (keepEmbedded || elements.Find(u'[') < 0)
        elements = QvGetToken(0, elements, QvGetTokenDelimiters(eTokenWholeTag));
    else if (QvDoesArrayPossiblyContainEmbeddedTags(elements))
        elements.Empty();
    tag = base;
    return TRUE;
}

BOOL QvDoesArrayPossiblyContainEmbeddedTags(const CString& text) {
    const CString plain(u",[]0123456789 .[]");
    CString rest = text;
    while (!rest.IsEmpty()) {
        const int open = rest.Find(u'[');
        const int close = rest.Find(u']');
        if (open < 0 || close < 0) return FALSE;
        const CString subscript = Units(rest, open, close);
        for (int i = 0; i < subscript.GetLength(); ++i)
            if (!Contains(plain, subscript[i])) return TRUE;
        rest = rest.Mid(close + 1);
    }
    return FALSE;
}

namespace {

// The length of a parameter's value at the start of text; -1 when a ";" makes it invalid.
int ScanParameterValue(const CString& text) {
    enum class State { Outside, Parens, Quote, Brackets } state = State::Outside;
    int parens = 0, brackets = 0;
    int i = 0;
    for (; i < text.GetLength() - 1; ++i) {
        const WCHAR ch = text[i];
        if (ch == 0) break;
        if (ch == u';') return -1;
        switch (state) {
            case State::Outside:
                if (ch == u'(') {
                    state = State::Parens;
                    ++parens;
                } else if (ch == u'[') {
                    state = State::Brackets;
                    ++brackets;
                } else if (ch == u'"' && i == 0) {
                    // The depth taken here is kept after the quote closes.
                    state = State::Quote;
                    ++parens;
                } else if (ch == u',' || ch == u')') {
                    return i;
                }
                break;
            case State::Parens:
                if (ch == u')') --parens;
                else if (ch == u'(') ++parens;
                if (parens == 0) state = State::Outside;
                break;
            case State::Quote:
                if (ch == u'"') state = State::Outside;
                break;
            case State::Brackets:
                if (ch == u']') --brackets;
                else if (ch == u'[') ++brackets;
                if (brackets == 0) state = State::Outside;
                break;
        }
    }
    return i;
}

}  // namespace

BOOL QvGetInstructionOperand(CString& instruction, CString& name, CString& value) {
    if (instruction.IsEmpty() || name.IsEmpty()) return FALSE;
    CString call = instruction;
    call.TrimLeft();
    value.Empty();
    if (call.IsEmpty() || call[0] != u'(') return FALSE;

    struct Pattern {
        LPCWSTR lead;
        LPCWSTR assign;
    };
    static const Pattern patterns[] = {{u",", u":="}, {u"(", u":="}, {u",", u"=>"}, {u"(", u"=>"}};
    int found = -1;
    for (const Pattern& p : patterns) {
        CString needle(p.lead);
        needle += name;
        needle += p.assign;
        found = call.Find(needle.GetString());
        if (found >= 0) {
            name += p.assign;
            break;
        }
    }
    if (found < 0) return FALSE;

    const CString parameter = call.Mid(found + 1 + name.GetLength());
    if (parameter.IsEmpty()) return FALSE;
    const int length = ScanParameterValue(parameter);
    if (length < 0) return FALSE;
    value = parameter.Left(length);
    value.TrimRight();
    return TRUE;
}

extern "C" BOOL QvIsPossibleExpression(const CString& text) {
    if (text.FindOneOf(u"+-*//=><") < 0) return FALSE;
    return text[text.GetLength() - 1] != u']';
}

// The framework string with editing, searching, find-and-replace (plain and by regular
// expression) and field splitting. Positions count 16-bit units; -1 is "not found". Every
// operation is virtual so that a derived string can wrap it (the soft-line-break string takes
// its breaks out around each one).
#pragma once

#include <vector>

#include "foundation/reg_expression.h"
#include "mfc/cstring.h"
#include "win32/base_types.h"

// One splice made by a replace-all: `removed` units at `pos` (an index in the text before any
// of the splices) became `inserted` units. Splices are listed in text order and never overlap.
struct QvTextSplice {
    int pos;
    int removed;
    int inserted;
};

class QV_CSearchableString : public CString {
public:
    QV_CSearchableString();
    QV_CSearchableString(const CString& text);
    QV_CSearchableString(LPCWSTR text);
    QV_CSearchableString(LPCWSTR text, int length);
    QV_CSearchableString(WCHAR ch, int count);
    QV_CSearchableString(const char* text);
    QV_CSearchableString(const unsigned char* text);
    // The copy has the default delimiters and an expression of its own.
    QV_CSearchableString(const QV_CSearchableString& other);
    // Copies the text and the delimiters.
    QV_CSearchableString& operator=(const QV_CSearchableString& other);
    // These set the text only; the delimiters stay.
    QV_CSearchableString& operator=(const CString& text);
    QV_CSearchableString& operator=(LPCWSTR text);

    // Editing. A negative position changes nothing. Inserting at or beyond the end pads with
    // blanks so that the inserted text begins exactly at pos. A negative count, or one reaching
    // past the end, deletes to the end.
    virtual QV_CSearchableString& InsertAt(int pos, WCHAR ch);
    virtual QV_CSearchableString& InsertAt(int pos, LPCWSTR text);
    virtual QV_CSearchableString& DeleteAt(int pos, int count);
    // CString::Delete then CString::Insert: positions beyond the text are clamped, no padding.
    virtual QV_CSearchableString& ReplaceAt(int pos, int count, LPCWSTR text);

    // Forward searches from start (0 to the length; -1 otherwise). An empty text is never found.
    // With wholeWord an occurrence counts only between token delimiters (or the text's ends).
    // FindN looks at the units from start up to but not including end, or at the unit at start
    // alone when end is not above start; with wholeWord only its first occurrence is tested.
    virtual int FindN(WCHAR ch, int start, int end, BOOL wholeWord = FALSE);
    virtual int Find(LPCWSTR text, int start = 0, BOOL wholeWord = FALSE);
    virtual int Find(WCHAR ch, int start = 0, BOOL wholeWord = FALSE);
    // Case folds A-Z only, as the runtime's wide functions do in the C locale.
    virtual int FindNoCase(LPCWSTR text, int start = 0, BOOL wholeWord = FALSE);
    virtual int FindNoCase(WCHAR ch, int start = 0, BOOL wholeWord = FALSE);
    // "^" matches at start; -1 when the pattern does not compile.
    virtual int FindRegularExp(LPCWSTR pattern, int start = 0);

    // Replacements return their count. With all set, the search goes on just after each
    // inserted text, so a replacement is never searched again; "^" matches again there. An
    // empty match is followed by one unit of the text before the next search, so each search
    // moves on. An empty find text is never found.
    virtual int FindReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all);
    // The last argument has no effect in this class.
    virtual int FindReplace(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag = 0);
    virtual int FindReplaceNoCase(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag = 0);

    // Backward searches: the last occurrence that begins at or before start (-1 or a start at
    // or beyond the length mean the whole text) and ends within the text.
    virtual int ReverseFind(LPCWSTR text, int start = -1, BOOL wholeWord = FALSE);
    virtual int ReverseFind(WCHAR ch);
    virtual int ReverseFindNoCase(LPCWSTR text, int start = -1, BOOL wholeWord = FALSE);
    virtual int ReverseFindNoCase(WCHAR ch, int start = -1, BOOL wholeWord = FALSE);

    // 1 plus the number of non-overlapping occurrences of the delimiter (1 for an empty one).
    virtual int GetFieldCount(WCHAR ch);
    virtual int GetFieldCount(LPCWSTR delimiter);

    void SetTokenDelimiters(LPCWSTR delimiters);
    void SetTokenDelimiters(const CString& delimiters);
    const CString& GetTokenDelimiters() const { return m_tokenDelimiters; }

    // Field number index (from 0); empty beyond the last field or for a negative index.
    QV_CSearchableString GetField(LPCWSTR delimiter, int index);
    QV_CSearchableString GetField(WCHAR ch, int index);
    // The text inside the open/close pair number index (from 0); empty when there is none.
    QV_CSearchableString GetDelimitedField(LPCWSTR open, LPCWSTR close, int index);

    static const WCHAR* DefaultTokenDelimiters();

protected:
    // pos when the len units at pos stand between delimiters (or the text's ends), else -1.
    int CheckForWholeWord(int pos, int len) const;
    int InternalReverseFind(LPCWSTR text, int start, BOOL wholeWord, bool noCase) const;

    // The replace-all work, building the new text in one pass; the splices made are appended
    // to `splices` when it is not null.
    int ReplacePlain(LPCWSTR find, LPCWSTR replacement, BOOL all, bool noCase, std::vector<QvTextSplice>* splices);
    int ReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all, std::vector<QvTextSplice>* splices);

    // Scratch state of the regular-expression operations, compiled afresh by each of them.
    QV_CRegExpression m_regExp;

private:
    bool IsDelimiter(WCHAR ch) const;
    // The first occurrence of text at or after start, whole words only when asked; no range checks.
    int FindFrom(LPCWSTR text, int textLength, int start, BOOL wholeWord) const;

    CString m_tokenDelimiters;
};

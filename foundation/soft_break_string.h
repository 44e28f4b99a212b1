// The text of a multi-line edit that wraps its lines itself. The wraps are soft line breaks,
// "\r\r\n" as the edit control shows them. Every search, replacement, edit and field operation
// takes the breaks out first and puts them back afterwards, so it never sees them. Positions
// passed to those operations, and the indexes the finds return, are in the text without breaks
// (FindN and FindRegularExp excepted, see there); the selection is kept in the text as it
// stands, so the finds leave it on the found units with the breaks back in place.
#pragma once

#include <vector>

#include "foundation/searchable_string.h"
#include "mfc/array.h"
#include "mfc/cstring.h"
#include "win32/base_types.h"

class QV_CSearchableStringWithSoftLineBreaks : public QV_CSearchableString {
public:
    static const CString c_SOFT_LINE_BREAK;

    // Empty text, no selection (-1, -1).
    QV_CSearchableStringWithSoftLineBreaks();
    // The selection is (0, -1), an empty one at 0, unless given. The breaks are located when
    // first needed.
    QV_CSearchableStringWithSoftLineBreaks(const CString& text, int selectionStart = 0, int selectionEnd = -1);
    QV_CSearchableStringWithSoftLineBreaks(WCHAR ch, int count);
    QV_CSearchableStringWithSoftLineBreaks(LPCWSTR text);
    QV_CSearchableStringWithSoftLineBreaks(const char* text);
    QV_CSearchableStringWithSoftLineBreaks(const unsigned char* text);
    QV_CSearchableStringWithSoftLineBreaks(const QV_CSearchableStringWithSoftLineBreaks& other);
    QV_CSearchableStringWithSoftLineBreaks& operator=(const QV_CSearchableStringWithSoftLineBreaks& other);
    // A new text: default delimiters, selection (0, -1), breaks in place and located.
    QV_CSearchableStringWithSoftLineBreaks& operator=(const CString& text);
    QV_CSearchableStringWithSoftLineBreaks& operator=(LPCWSTR text);
    QV_CSearchableStringWithSoftLineBreaks& operator=(const char* text);
    virtual ~QV_CSearchableStringWithSoftLineBreaks();

    // An edit keeps the breaks between the units they stood between and the selection on its
    // units; a break inside a deleted range ends up at the edit's position.
    QV_CSearchableString& InsertAt(int pos, WCHAR ch) override;
    QV_CSearchableString& InsertAt(int pos, LPCWSTR text) override;
    QV_CSearchableString& DeleteAt(int pos, int count) override;
    QV_CSearchableString& ReplaceAt(int pos, int count, LPCWSTR text) override;

    // Searches the text with its breaks; selects the found unit. Not found selects (length,
    // length) and returns the length.
    int FindN(WCHAR ch, int start, int end, BOOL wholeWord = FALSE) override;
    // The finds select the found units (in the text as it stands) or clear the selection.
    int Find(LPCWSTR text, int start = 0, BOOL wholeWord = FALSE) override;
    int Find(WCHAR ch, int start = 0, BOOL wholeWord = FALSE) override;
    int FindNoCase(LPCWSTR text, int start = 0, BOOL wholeWord = FALSE) override;
    int FindNoCase(WCHAR ch, int start = 0, BOOL wholeWord = FALSE) override;
    // Selects the match and returns the selection start; not found selects and returns the
    // length.
    int FindRegularExp(LPCWSTR pattern, int start = 0) override;
    // Replace-all keeps the breaks between the units they stood between and selects the end.
    int FindReplaceRegularExp(LPCWSTR pattern, LPCWSTR replacement, BOOL all) override;
    // Without all the first occurrence from 0 is replaced; flag is then the whole-word test.
    int FindReplace(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag = 0) override;
    int FindReplaceNoCase(LPCWSTR find, LPCWSTR replacement, BOOL all, int flag = 0) override;
    int ReverseFind(LPCWSTR text, int start = -1, BOOL wholeWord = FALSE) override;
    int ReverseFind(WCHAR ch) override;
    int ReverseFindNoCase(LPCWSTR text, int start = -1, BOOL wholeWord = FALSE) override;
    int ReverseFindNoCase(WCHAR ch, int start = -1, BOOL wholeWord = FALSE) override;
    int GetFieldCount(WCHAR ch) override;
    int GetFieldCount(LPCWSTR delimiter) override;

    QV_CSearchableStringWithSoftLineBreaks GetField(LPCWSTR delimiter, int index);
    QV_CSearchableStringWithSoftLineBreaks GetField(WCHAR ch, int index);
    QV_CSearchableStringWithSoftLineBreaks GetDelimitedField(LPCWSTR open, LPCWSTR close, int index);

    // The end is inclusive: (s, s - 1) is an empty selection at s; (-1, -1) is none.
    void SetSelection(int start, int end);
    void GetSelection(int& start, int& end) const;

    // Each returns the number of breaks.
    int RemoveSoftLineBreaks();
    int ReInsertSoftLineBreaks();
    int ReplaceSoftLineBreaksWith(const CString& text);
    // Recorded breaks at an index below upTo.
    int GetNumberOfSoftLineBreaks(int upTo);
    // Re-wraps the whole text at width characters; a caret at the end stays at the end.
    int WordWrapText(int width);
    // FALSE when there is no selection.
    BOOL ReplaceSelectionWith(const CString& text);

protected:
    int LocateAllSoftLineBreaks();
    // Moves the selection for the break text taken out (insert false) or put in at every
    // recorded position.
    void UpdateSelection(BOOL insert, const CString& text);
    BOOL WereSoftLineBreaksRemoved() const;
    int FindTextW(const CString& text, BOOL noCase, int start, BOOL wholeWord, BOOL forward);

private:
    // Runs the operation on the text without breaks, putting them back afterwards when they
    // were in place.
    template <class Operation>
    auto WithBreaksOut(Operation operation);

    void EnsureLocated();
    void ResetForNewText();
    // Moves the recorded positions (indexes in the text without breaks) through the splices.
    void MoveBreaksThrough(const std::vector<QvTextSplice>& splices);
    void MoveSelectionThrough(const QvTextSplice& splice);
    void Spliced(const QvTextSplice& splice);

    BOOL m_bReplaced = FALSE;
    CString m_breakText;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    CArray<int, int> m_breakPositions;
    bool m_breaksLocated = false;
};

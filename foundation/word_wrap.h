// A text broken into lines of at most a given number of columns: at blanks where it can, inside
// words where it must. Hard line breaks are kept; a tab counts as eight columns.
#pragma once

#include <vector>

#include "foundation/raw_stl_iterator.h"
#include "mfc/cstring.h"
#include "win32/base_types.h"

class QV_CWordWrappedString {
public:
    using LineIterator = JmRawSTLIterator<std::vector<CString>>;

    static constexpr int kNoLimit = 0x7FFFFFFF;

    // length -1 means no limit; any other length below 1 counts as 1.
    explicit QV_CWordWrappedString(const CString& text = CString(), int length = 80);
    QV_CWordWrappedString(const QV_CWordWrappedString&) = default;
    QV_CWordWrappedString& operator=(const QV_CWordWrappedString&) = default;
    virtual ~QV_CWordWrappedString() = default;

    void SetString(const CString& text);
    QV_CWordWrappedString& operator=(const CString& text);
    // A null pointer sets an empty text.
    QV_CWordWrappedString& operator=(const CString* text);

    void SetLineLength(int length);
    int GetMaxLineLength() const { return m_maxLineLength; }

    int GetNumLines() const { return static_cast<int>(m_lines.size()); }
    // "INVALID_LINE_NUMBER" when i is out of range.
    CString GetLine(int i) const;
    int GetUnparsedLength() const { return m_text.GetLength(); }
    // Without joined the text as set; with it the lines, each but the last followed by a soft
    // ("\r\r\n") or hard ("\r\n") break unless it already ends with a hard one.
    CString GetFullString(bool joined, bool hardBreaks) const;
    // count blanks in front of every line from fromLine on; FALSE when there is nothing to do.
    BOOL IndentText(int count, int fromLine);
    // Stands at the first line; walks the lines of this object, which must outlive it.
    JmAutoPtr<LineIterator> CreateIterator();

protected:
    void SetMaxLineLength(int length);
    // Appends the words, single white-space units and "\r\n" pairs of the text; answers the
    // number of tokens in the vector.
    int Tokenize(std::vector<CString>& tokens) const;
    void Parse();
    void Clear() { m_lines.clear(); }

private:
    int m_maxLineLength = 80;
    std::vector<CString> m_lines;
    CString m_text;
};

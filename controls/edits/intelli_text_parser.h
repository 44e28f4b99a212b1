// CIntelliTextParser: finds the key token to the left of an intelli edit's caret and counts
// the arguments between it and the caret. Words are separated by the delimiter list's
// characters; each character of the skip list opens and closes a run (a quoted text) that
// counts as part of one word. Replaceable: derived parsers override the steps.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

class AF_CIntelliEditCtrl;

class CIntelliTextParser {
public:
    CIntelliTextParser(const CIntelliTextParser& other);
    explicit CIntelliTextParser(AF_CIntelliEditCtrl* owner);
    CIntelliTextParser(AF_CIntelliEditCtrl* owner, const CString& delimiters);
    virtual ~CIntelliTextParser();

    // The key token before the caret, where it starts, and the argument the caret is in (0
    // in the token itself). FALSE for an empty text, a selection, or no key token.
    virtual BOOL ParseForKeyToken(CString& token, int& tokenPos, int& argIndex);
    // The units from begin up to end (the text's end when end is null), upper-cased, into
    // token; whether they are a key token of the owner.
    virtual BOOL CheckForToken(LPWSTR text, LPWSTR begin, LPWSTR end, CString& token);
    // The word around pos, trimmed, into token (and its start into tokenPos); whether it is a
    // key token of the owner.
    virtual BOOL CheckForCurrentToken(CString& text, int pos, CString& token, int& tokenPos);
    // TRUE when pos lies inside a run of any skip character; pos then stands just before
    // the run's opening character.
    virtual BOOL MovePastAllSkipedText(CString& text, int& pos);
    virtual BOOL MovePastSkipedText(CString& text, wchar_t skipChar, int& pos);
    virtual BOOL IsDelimiter(LPCWSTR text, int pos, wchar_t ch);
    virtual BOOL IsSkipToken(wchar_t ch);

    void SetTokenDelimiterList(const CString& delimiters) { m_strDelimiters = delimiters; }
    void SetSkipTokenList(const CString& skips) { m_strSkips = skips; }
    const CString& GetTokenDelimiterList() const { return m_strDelimiters; }
    const CString& GetSkipTokenList() const { return m_strSkips; }
    AF_CIntelliEditCtrl* GetOwner() const { return m_pOwner; }

    // The search of ParseForKeyToken's backward walk over a given text and caret, without an
    // edit; isKey tells whether an upper-cased word is a key token. The walk is linear: the
    // runs' parity is counted once, not from the start at every step.
    struct Result {
        BOOL found = FALSE;
        CString token;
        int tokenPos = -1;
        int argIndex = -1;
    };
    Result ParseText(const CString& text, int caret);

protected:
    CIntelliTextParser();
    CIntelliTextParser& operator=(const CIntelliTextParser&) { return *this; }

    // Whether the upper-cased word is a key token; the owner's map, overridable for tests.
    virtual BOOL IsKeyTokenText(const CString& upperCased);

    AF_CIntelliEditCtrl* m_pOwner;
    CString m_strDelimiters;
    CString m_strSkips;
};

// CRecentFileList: the framework's most-recently-used file list: a fixed number of slots,
// most recent first, kept in the application's profile as one entry per slot and shown in a
// menu in place of a placeholder item.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/cstring.h"

// The fully qualified form of a path (as GetFullPathNameW makes it) into a buffer of
// _MAX_PATH units; FALSE, with the input copied as far as it fits, when it cannot be
// qualified.
BOOL AfxFullPath(LPWSTR lpszPathOut, LPCWSTR lpszFileIn);
// TRUE when the two paths name the same file: equal without regard to case.
BOOL AfxComparePath(LPCWSTR lpszPath1, LPCWSTR lpszPath2);
// Shortens a path in place to at most cchMax characters: the drive or share, "...", and the
// last components that fit; just the file name when even that is too long and bAtLeastName.
void AfxAbbreviateName(LPWSTR lpszCanon, int cchMax, BOOL bAtLeastName);

inline constexpr int AFX_ABBREV_FILENAME_LEN = 30;

class CRecentFileList {
public:
    // lpszEntryFormat names slot i's profile entry with i + 1 ("File%d" gives File1, File2...).
    CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    // Deep copies: every slot and the remembered menu text.
    CRecentFileList(const CRecentFileList& other);
    CRecentFileList& operator=(const CRecentFileList&) = delete;
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    // Slot nIndex; an index outside the list throws CInvalidArgException*.
    CString& operator[](int nIndex);

    // The path is made fully qualified and goes to the first slot; a slot naming the same file
    // further down moves up, otherwise the last slot drops out.
    virtual void Remove(int nIndex);
    virtual void Add(LPCWSTR lpszPathName);
    // The slot's text for a menu: the bare name when the file lies in lpszCurDir (of nCurDir
    // characters), else the path shortened to the display length. FALSE for an empty slot.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Shows the list in the menu of pCmdUI in place of its item (nStart): one item per file,
    // "&1 name", ...; an empty list keeps the item with its original text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    // Every slot from the application's profile; empty where nothing is stored.
    virtual void ReadList();
    // The section is rewritten with one entry per file.
    virtual void WriteList();

    int m_nSize;
    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal;

protected:
    CString EntryName(int nIndex) const;
};

/*
 * Keeps a fixed number of file paths, newest first, shows them as menu items and stores them in
 * the application's profile. Add turns a name into a full path and moves it to the front;
 * UpdateMenu replaces the placeholder item with one item per path, shortened by GetDisplayName and
 * AfxAbbreviateName. Empty strings mark unused slots, and display stops at the first one, so
 * entries have to stay packed at the front. ReadList and WriteList need a CWinApp to reach the
 * profile.
 */
#include "mfc/recent_file_list.h"

#include <algorithm>

#include "mfc/exceptions.h"
#include "mfc/menu.h"
#include "mfc/win_app.h"
#include "win32/files.h"
#include "win32/kernel_strings.h"
#include "win32/runtime_files.h"

namespace {

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// Copies at most capacity - 1 characters and terminates the result; a null input gives an empty
// string. The capacity must be at least 1.
void CopyCut(LPWSTR out, LPCWSTR in, int capacity) {
    int n = 0;
    for (; in && in[n] && n < capacity - 1; ++n) out[n] = in[n];
    out[n] = 0;
}

// Where the part of a path that is never abbreviated ends: after "C:\" or "\\server\share\".
int RootLength(const CString& path) {
    // Results by form: "\\server\share\a.txt" gives 15, "C:\a.txt" 3, "C:a.txt" 2, "\a.txt" 1 and
    // "a.txt" 0. A share without a closing separator counts as root in full.
    const int len = path.GetLength();
    if (len >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        int seps = 0;
        for (int i = 2; i < len; ++i) {
            if (IsSeparator(path[i]) && ++seps == 2) return i + 1;
        }
        return len;
    }
    if (len >= 2 && path[1] == u':') return (len >= 3 && IsSeparator(path[2])) ? 3 : 2;
    return (len >= 1 && IsSeparator(path[0])) ? 1 : 0;
}

}  // namespace

BOOL AfxFullPath(LPWSTR lpszPathOut, LPCWSTR lpszFileIn) {
    if (!lpszPathOut) return FALSE;
    if (!lpszFileIn) {
        lpszPathOut[0] = 0;
        return FALSE;
    }
    WCHAR* filePart = nullptr;
    DWORD got = ::GetFullPathNameW(lpszFileIn, _MAX_PATH, lpszPathOut, &filePart);
    // A result of _MAX_PATH or more is the size the call would have needed, not a length written.
    // The output then gets the input as given, cut to fit, so a caller that ignores the result
    // still has a terminated string.
    if (got == 0 || got >= static_cast<DWORD>(_MAX_PATH)) {
        CopyCut(lpszPathOut, lpszFileIn, _MAX_PATH);
        return FALSE;
    }
    return TRUE;
}

// Compares the text without regard to case and resolves nothing, so both paths should already be
// in full form. Two nulls are equal.
BOOL AfxComparePath(LPCWSTR lpszPath1, LPCWSTR lpszPath2) {
    if (!lpszPath1 || !lpszPath2) return lpszPath1 == lpszPath2;
    return ::lstrcmpiW(lpszPath1, lpszPath2) == 0;
}

// Shortens in place. cchMax leaves out the terminator, and each result is no longer than the
// input, so the caller's buffer suffices. With cchMax 18, "C:\one\two\three\a.txt" (22) has the
// head "C:\...\" (7): adding "three\a.txt" makes 18 and fits, adding "two\" makes 22 and does not,
// so the result is "C:\...\three\a.txt".
void AfxAbbreviateName(LPWSTR lpszCanon, int cchMax, BOOL bAtLeastName) {
    if (!lpszCanon || cchMax < 0) return;
    const CString path(lpszCanon);
    const int len = path.GetLength();
    if (len <= cchMax) return;
    int nameStart = len;
    while (nameStart > 0 && !IsSeparator(path[nameStart - 1]) && path[nameStart - 1] != u':') --nameStart;
    const CString name = path.Mid(nameStart);
    // For a bare share such as "\\server\share" the root would swallow the name, so it is held to
    // where the name starts.
    const int root = std::min(RootLength(path), nameStart);
    const CString head = path.Left(root) + u"...\\";
    if (head.GetLength() + name.GetLength() > cchMax) {
        // Even "C:\...\name" is too long: the bare name, or nothing at all.
        CopyCut(lpszCanon, bAtLeastName ? name.GetString() : u"", len + 1);
        return;
    }
    // Keep as many trailing components as fit after the head.
    int tail = nameStart;
    for (int i = nameStart - 2; i >= root; --i) {
        if (!IsSeparator(path[i])) continue;
        if (head.GetLength() + (len - (i + 1)) > cchMax) break;
        tail = i + 1;
    }
    const CString result = head + path.Mid(tail);
    CopyCut(lpszCanon, result, len + 1);
}

CRecentFileList::CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(std::max(nSize, 0)),
      m_arrNames(new CString[static_cast<size_t>(std::max(nSize, 0))]),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

CRecentFileList::CRecentFileList(const CRecentFileList& other)
    : m_nSize(other.m_nSize),
      m_arrNames(new CString[static_cast<size_t>(other.m_nSize)]),
      m_strSectionName(other.m_strSectionName),
      m_strEntryFormat(other.m_strEntryFormat),
      m_nStart(other.m_nStart),
      m_nMaxDisplayLength(other.m_nMaxDisplayLength),
      m_strOriginal(other.m_strOriginal) {
    // The copy needs its own array, since each destructor deletes the one it holds.
    std::copy(other.m_arrNames, other.m_arrNames + m_nSize, m_arrNames);
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

CString& CRecentFileList::operator[](int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

CString CRecentFileList::EntryName(int nIndex) const {
    CString entry;
    // Entry names count from 1: with the format "File%d", index 0 becomes "File1".
    entry.Format(m_strEntryFormat, nIndex + 1);
    return entry;
}

void CRecentFileList::Add(LPCWSTR lpszPathName) {
    if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
    WCHAR full[_MAX_PATH];
    AfxFullPath(full, lpszPathName);
    // Unless the path is already listed, the last slot is the one overwritten. From A, B, C,
    // adding D gives D, A, B, while adding B gives B, A, C.
    int found = m_nSize - 1;
    for (int i = 0; i < m_nSize; ++i) {
        if (AfxComparePath(m_arrNames[i], full)) {
            found = i;
            break;
        }
    }
    for (int i = found; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = full;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    for (int i = nIndex; i < m_nSize - 1; ++i) m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const {
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty()) return FALSE;
    const CString& path = m_arrNames[nIndex];
    // A file of the current folder shows by its name alone.
    if (lpszCurDir && nCurDir > 0 && nCurDir < path.GetLength() &&
        AfxComparePath(path.Left(nCurDir), CString(lpszCurDir, nCurDir))) {
        CString rest = path.Mid(nCurDir);
        if (IsSeparator(rest[0])) rest = rest.Mid(1);
        if (!rest.IsEmpty() && rest.FindOneOf(u"\\/") < 0) {
            strName = rest;
            return TRUE;
        }
    }
    if (m_nMaxDisplayLength < 0) {
        strName = path;
        return TRUE;
    }
    CString shortened = path;
    const int len = shortened.GetLength();
    // The text shrinks inside the string's own buffer, so ReleaseBuffer has to measure it again
    // afterwards.
    AfxAbbreviateName(shortened.GetBuffer(len + 1), m_nMaxDisplayLength, bAtLeastName);
    shortened.ReleaseBuffer();
    strName = shortened;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    if (!pCmdUI) return;
    CMenu* menu = pCmdUI->m_pMenu;
    // The placeholder text must be saved before the first file name replaces it; later calls keep
    // the saved copy.
    if (m_strOriginal.IsEmpty() && menu) menu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        // Files the menu showed before the list emptied go; the first item turns back into
        // the placeholder.
        if (menu)
            for (int i = 1; i < m_nSize; ++i) menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
        if (menu) pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
        if (!m_strOriginal.IsEmpty()) pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!menu) return;
    for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);

    WCHAR curDir[_MAX_PATH] = {0};
    DWORD curLen = ::GetCurrentDirectoryW(_MAX_PATH, curDir);
    // A length this large means the folder did not fit in the buffer. Zero makes GetDisplayName
    // skip the current-folder test.
    if (curLen >= static_cast<DWORD>(_MAX_PATH)) curLen = 0;
    UINT position = pCmdUI->m_nIndex;
    for (int i = 0; i < m_nSize; ++i) {
        CString name;
        if (!GetDisplayName(name, i, curDir, static_cast<int>(curLen))) break;
        // A menu reads a single ampersand as a mnemonic mark, so those in file names are doubled.
        name.Replace(u"&", u"&&");
        CString text;
        // Items 1 to 9 get their digit as mnemonic. Item 10 would underline its "1" and clash with
        // the first item.
        if (i < 9) {
            text.Format(u"&%d %s", i + 1, name.GetString());
        } else {
            text.Format(u"%d %s", i + 1, name.GetString());
        }
        menu->InsertMenu(position++, MF_STRING | MF_BYPOSITION, m_nStart + static_cast<UINT>(i), text);
    }
    // The update loop goes on after the items just inserted.
    pCmdUI->m_nIndex = position - 1;
    // Deleting and inserting changed the item count the update loop runs against.
    pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i)
        m_arrNames[i] = app ? app->GetProfileString(m_strSectionName, EntryName(i), u"") : CString();
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // Slots that were emptied must not survive as stale entries.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    // The whole section was deleted above, so any other value kept there is lost; the section
    // should belong to this list alone.
    for (int i = 0; i < m_nSize; ++i) {
        if (!m_arrNames[i].IsEmpty()) app->WriteProfileString(m_strSectionName, EntryName(i), m_arrNames[i]);
    }
}

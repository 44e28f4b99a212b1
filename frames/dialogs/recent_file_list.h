// The host's recent-file list: the framework's list that also writes "mruList.xml" for the
// start page at every change (empty slots filled with the samples "SampleMru.txt" names), and
// that merges its most recent entry into the list the profile holds instead of overwriting it,
// since running instances share the profile.
#pragma once

#include "mfc/afxadv.h"
#include "mfc/cstring.h"

inline constexpr const WCHAR* AF_MRU_LIST_FILE_NAME = u"mruList.xml";
inline constexpr const WCHAR* AF_SAMPLE_MRU_FILE_NAME = u"SampleMru.txt";

class AF_CRecentFileList : public CRecentFileList {
public:
    // Each folder's text stands directly before the names put after it, so it ends with a
    // separator.
    AF_CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize, int nMaxDispLen,
                       const CString& listFolder, const CString& sampleFolder);
    AF_CRecentFileList(const AF_CRecentFileList& other);
    AF_CRecentFileList& operator=(const AF_CRecentFileList&) = delete;
    ~AF_CRecentFileList() override;

    void Remove(int nIndex) override;
    void Add(LPCWSTR lpszPathName) override;
    void WriteList() override;

    // Writes "mruList.xml" from the list the profile holds; FALSE when the file cannot be made.
    BOOL WriteXmlMruList();
    // One sample path per slot (empty past the file's end, or all without it); the caller
    // deletes the array with delete[].
    CString* GetStartPageSampleMrus();

    const CString& GetListFolder() const { return m_strListFolder; }
    const CString& GetSampleFolder() const { return m_strSampleFolder; }

protected:
    // Attribute text: the five markup characters as entities; tab, line feed and carriage
    // return as character references so that a reader keeps them; characters XML cannot hold
    // as U+FFFD.
    CString ConvertToXml(CString& text);

    CString m_strListFolder;
    CString m_strSampleFolder;
};

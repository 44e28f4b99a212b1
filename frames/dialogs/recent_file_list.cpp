/*
 * Keeps a recent-file list that shares the profile with other instances and mirrors it to an XML
 * file. Add and Remove let the base class change the list in memory and then call WriteXmlMruList,
 * which takes its entries from the profile and not from this object. Empty slots are filled from
 * GetStartPageSampleMrus, and each path goes through Split and ConvertToXml before it becomes an
 * element. WriteList and WriteXmlMruList both read the profile into a temporary copy, so this
 * object's own entries stay as they are.
 */
#include "frames/dialogs/recent_file_list.h"

#include <memory>
#include <string>

#include "mfc/stdio_file.h"
#include "win32/code_pages.h"

namespace {

// The start page reads these exact line ends.
constexpr const WCHAR* kLineEnd = u"\n\r";

// Of the control characters below 0x20 just tab, line feed and carriage return pass; surrogate
// values, 0xFFFE and 0xFFFF fail. ConvertToXml relies on 0xFFFF failing.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

struct PathParts {
    CString name, extension, folder;
};

// "C:\Docs\plan.v2.txt" gives folder "C:\Docs\", name "plan.v2" and extension "TXT". The folder
// keeps its trailing backslash, and without any backslash ReverseFind returns -1, so the folder is
// empty and the whole text is the file name.
PathParts Split(const CString& path) {
    PathParts parts;
    const int slash = path.ReverseFind(u'\\');
    parts.folder = path.Left(slash + 1);
    const CString file = path.Mid(slash + 1);
    // Searched in the file name alone, so that a dot in a folder name is not taken for the start
    // of an extension.
    const int dot = file.ReverseFind(u'.');
    if (dot < 0) {
        parts.extension = file;
    } else {
        parts.name = file.Left(dot);
        parts.extension = file.Mid(dot + 1);
    }
    parts.extension.MakeUpper();
    return parts;
}

}  // namespace

AF_CRecentFileList::AF_CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize,
                                       int nMaxDispLen, const CString& listFolder, const CString& sampleFolder)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen),
      m_strListFolder(listFolder),
      m_strSampleFolder(sampleFolder) {}

AF_CRecentFileList::AF_CRecentFileList(const AF_CRecentFileList& other)
    : CRecentFileList(other), m_strListFolder(other.m_strListFolder), m_strSampleFolder(other.m_strSampleFolder) {}

AF_CRecentFileList::~AF_CRecentFileList() = default;

void AF_CRecentFileList::Add(LPCWSTR lpszPathName) {
    CRecentFileList::Add(lpszPathName);
    WriteXmlMruList();
}

void AF_CRecentFileList::Remove(int nIndex) {
    CRecentFileList::Remove(nIndex);
    WriteXmlMruList();
}

void AF_CRecentFileList::WriteList() {
    // Other instances may have stored files since this one read the list: only this list's
    // most recent file joins what the profile holds.
    AF_CRecentFileList stored(*this);
    // The qualified call replaces the copied entries with the profile's; the copy keeps the
    // section, entry format and size it needs to find them.
    stored.CRecentFileList::ReadList();
    // The size test comes first because a list of size zero has no element 0 to look at.
    if (m_nSize > 0 && !m_arrNames[0].IsEmpty()) stored.Add(m_arrNames[0]);
    stored.CRecentFileList::WriteList();
}

CString* AF_CRecentFileList::GetStartPageSampleMrus() {
    auto* samples = new CString[static_cast<size_t>(m_nSize)];
    CStdioFile file;
    if (!file.Open(m_strListFolder + AF_SAMPLE_MRU_FILE_NAME, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return samples;
    try {
        CString line;
        // Stops at whichever ends first, the slots or the file, so extra lines are never written
        // past the array.
        for (int i = 0; i < m_nSize && file.ReadString(line); ++i) samples[i] = m_strSampleFolder + line;
    } catch (CException* e) {
        // A read that fails leaves the remaining samples empty.
        e->Delete();
    }
    // Abort closes the file without throwing, which suits the path after a failed read as well as
    // the normal one.
    file.Abort();
    return samples;
}

// The text is taken by non-const reference but not changed. Each UTF-16 unit is looked at once,
// except that the low half of a pair is consumed together with its high half.
CString AF_CRecentFileList::ConvertToXml(CString& text) {
    std::u16string out;
    const int len = text.GetLength();
    out.reserve(static_cast<size_t>(len));
    for (int i = 0; i < len; ++i) {
        const WCHAR c = text[i];
        char32_t code = c;
        bool pair = false;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < len && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins the two halves into one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            code =
                0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            pair = true;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // 0xFFFF fails IsXmlChar, so the lone half comes out as U+FFFD below.
            code = 0xFFFF;  // a lone surrogate has no UTF-8 form
        }
        switch (code) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        case 0x9: out += u"&#9;"; break;
        case 0xA: out += u"&#10;"; break;
        case 0xD: out += u"&#13;"; break;
        default:
            if (!IsXmlChar(code)) {
                out.push_back(u'\xFFFD');
            } else {
                out.push_back(c);
                // Stepping i here keeps the low half from being met again as a lone surrogate.
                if (pair) out.push_back(text[++i]);
            }
        }
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

BOOL AF_CRecentFileList::WriteXmlMruList() {
    // Takes over the array that the callee made with new[], so that every way out frees it.
    std::unique_ptr<CString[]> samples(GetStartPageSampleMrus());
    int nextSample = 0;
    // The file shows the list as the profile holds it, which running instances share.
    AF_CRecentFileList stored(*this);
    stored.CRecentFileList::ReadList();

    CString xml = CString(u"<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + kLineEnd + u"<mruList>" + kLineEnd;
    for (int i = 0; i < stored.m_nSize; ++i) {
        CString path = stored.m_arrNames[i];
        // Samples are used in file order and advance just at empty slots: with four slots and two
        // stored files, slots 2 and 3 get samples 0 and 1. A slot whose sample is empty too still
        // gets its element, with empty attributes.
        if (path.IsEmpty() && nextSample < m_nSize) path = samples[nextSample++];
        PathParts parts = Split(path);
        xml += u"<mru name=\"" + ConvertToXml(parts.name) + u"\" extension=\"" + ConvertToXml(parts.extension) +
               u"\" path=\"" + ConvertToXml(parts.folder) + u"\"/> " + kLineEnd;
    }
    samples.reset();
    xml += u"</mruList>";

    CFile file;
    if (!file.Open(m_strListFolder + AF_MRU_LIST_FILE_NAME,
                   CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    const int units = xml.GetLength();
    std::string bytes;
    // This first call measures. The length is passed explicitly, so no terminating null is counted
    // or written to the file.
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, xml.GetString(), units, nullptr, 0, nullptr, nullptr);
    if (needed > 0) {
        bytes.resize(static_cast<size_t>(needed));
        ::WideCharToMultiByte(CP_UTF8, 0, xml.GetString(), units, bytes.data(), needed, nullptr, nullptr);
    }
    BOOL written = TRUE;
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Closing belongs inside the try because it can throw as well; a failure here counts as a
        // failed write and returns FALSE.
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        written = FALSE;
    }
    return written;
}

/*
 * Holds a tab's full text and the two lines cut from it, and shares or deletes the caller's data
 * object. SetText renews both lines together, and the character counts are taken from the lines as
 * they stand, shortened or not.
 */
#include "frames/tabs/tab_info.h"

#include <algorithm>
#include <string>

#include "frames/tabs/tab_text.h"

namespace {

// Borrows the string's buffer, so the view must not outlive or span a change to the string.
std::u16string_view View(const CString& s) {
    return std::u16string_view(s.GetString(), static_cast<size_t>(s.GetLength()));
}

CString ToCString(const std::u16string& s) { return CString(s.data(), static_cast<int>(s.size())); }

}  // namespace

Qv_CTabInfo::Qv_CTabInfo() : m_nWidth(60), m_bMarked(FALSE), m_pData(nullptr), m_bOwnsData(FALSE), m_hMenu(nullptr) {}

Qv_CTabInfo::Qv_CTabInfo(const Qv_CTabInfo& other)
    : CObject(),
      m_nWidth(other.m_nWidth),
      m_strFirstLine(other.m_strFirstLine),
      m_strSecondLine(other.m_strSecondLine),
      m_strFullText(other.m_strFullText),
      m_bMarked(other.m_bMarked),
      m_pData(other.m_pData),
      m_bOwnsData(other.m_bOwnsData),
      m_hMenu(other.m_hMenu),
      m_measured(other.m_measured),
      m_bDirty(other.m_bDirty),
      m_bLinesFromFull(other.m_bLinesFromFull) {
    // The handle is shared, not duplicated.
    if (other.m_bitmap.m_hObject) m_bitmap.m_hObject = other.m_bitmap.m_hObject;
}

Qv_CTabInfo::~Qv_CTabInfo() {
    // A copy takes over this flag too; if both keep it set, the object is deleted twice.
    if (m_bOwnsData) delete m_pData;
}

void Qv_CTabInfo::SetText(const CString& text) {
    // Compared before the assignment below, which would hide the change. The same text keeps its
    // measured widths, though its lines are still reset.
    if (text.Compare(m_strFullText) != 0) m_measured = Measured{};
    m_strFullText = text;
    std::u16string first, second;
    qv::tabs::SplitTabText(View(text), first, second);
    m_strFirstLine = ToCString(first);
    m_strSecondLine = ToCString(second);
    m_bLinesFromFull = true;
}

int Qv_CTabInfo::GetNumChars(const CString& text) { return qv::tabs::CountTabChars(View(text)); }

int Qv_CTabInfo::GetNumChars() const { return std::max(GetNumChars(m_strFirstLine), GetNumChars(m_strSecondLine)); }

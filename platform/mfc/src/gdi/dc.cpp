// CDC: creation and deletion, the members that convert the platform's out-parameters into
// the framework's return values, and text measuring.
#include <string>

#include "mfc/dc.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC() {
    // Detach takes the wrapper out of the permanent map before the handle dies, so a later context
    // with the same handle value cannot find it. Temporary wrappers have their handle cleared
    // first and so delete no context.
    if (m_hDC) ::DeleteDC(Detach());
}

// A failed creation gives a null handle, which Attach answers with FALSE.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(HdcOf(dc))); }

BOOL CDC::DeleteDC() {
    // A second call finds no handle and returns FALSE.
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

CPoint CDC::SetBrushOrg(int x, int y) {
    // Zeroed first, so a failing call returns (0, 0) and not stray values. The other origin
    // members follow the same pattern.
    POINT previous{};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetBrushOrg() const {
    POINT origin{};
    ::GetBrushOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetViewportOrg() const {
    // Origins are read from m_hAttribDC but set on m_hDC. Attach makes the two equal, so they
    // differ only if the attribute context is changed separately.
    POINT origin{};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    POINT previous{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return CPoint(previous);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    POINT previous{};
    ::OffsetWindowOrgEx(m_hDC, dx, dy, &previous);
    return CPoint(previous);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CSize CDC::GetTextExtent(LPCWSTR text, int length) const {
    // Measures with the font of the attribute context, while GetOutputTextExtent uses the output
    // context; the results can differ when the two do.
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, text, length, &size);
    return CSize(size);
}

CSize CDC::GetOutputTextExtent(LPCWSTR text, int length) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, length, &size);
    return CSize(size);
}

int CDC::GetTextFace(CString& faceName) const {
    // The string's own buffer is filled directly, so ReleaseBuffer must follow to set its length
    // from the terminator.
    int length = ::GetTextFaceW(m_hAttribDC, LF_FACESIZE, faceName.GetBuffer(LF_FACESIZE));
    faceName.ReleaseBuffer();
    return length;
}

int CDC::DrawTextEx(const CString& text, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
    // DrawTextEx takes a writable buffer; a const string is drawn from a copy and never modified.
    std::u16string copy(static_cast<LPCWSTR>(text), static_cast<size_t>(text.GetLength()));
    // Clearing DT_MODIFYSTRING means an ellipsis shows in the drawing but is not written back.
    return DrawTextEx(copy.data(), static_cast<int>(copy.size()), rect, format & ~DT_MODIFYSTRING,
                         params);
}

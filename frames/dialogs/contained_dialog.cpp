/*
 * Creates a dialog as a child page of a host and keeps the host informed about it. Create normally
 * copies the template resource, rewrites the style in the copy and builds the window from that, so
 * the page starts hidden until ShowDialog. PositionDialogOnReferenceWindow needs the window to
 * exist and does nothing before that. Notifications go up to the parent window, which takes them
 * only if its C++ object is of the expected host class.
 */
#include "contained_dialog.h"

#include <cstring>

#include "container_dialog.h"
#include "mfc/extension_module.h"
#include "mfc/message_map.h"
#include "options_dialog.h"
#include "win32/resources.h"
#include "window_disabler.h"

namespace {

constexpr DWORD kChildStyle = 0x40000400;  // WS_CHILD | DS_CONTROL
constexpr DWORD kSetFont = 0x40;            // DS_SETFONT

// As the dialog manager reads it: version 1 and the 0xFFFF mark. A template with the mark but
// another version is a plain one to the dialog manager, and is restyled as such.
bool IsExtended(const BYTE* bytes, std::size_t size) {
    // The size is tested first, so an empty vector's data pointer is never read.
    return size >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
}

DWORD ReadDword(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

// The cast to SHORT restores the sign: bytes FF FF give -1, not 65535.
int ReadShort(const BYTE* p) { return static_cast<SHORT>(static_cast<WORD>(p[0] | p[1] << 8)); }

struct TemplateBytes {
    const BYTE* bytes = nullptr;
    std::size_t size = 0;
    HINSTANCE module = nullptr;
};

// The module is kept with the bytes because Create must pass on the one the template was found in.
// The bytes belong to the loaded resource, so nobody frees them.
TemplateBytes FindTemplate(UINT id) {
    TemplateBytes t;
    LPCWSTR name = MAKEINTRESOURCEW(id);
    t.module = AfxFindResourceHandle(name, RT_DIALOG);
    if (!t.module) return t;
    HRSRC found = FindResourceW(t.module, name, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(t.module, found) : nullptr;
    t.bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    t.size = t.bytes ? SizeofResource(t.module, found) : 0;
    return t;
}

}  // namespace

bool QvRestyleAsChildTemplate(std::vector<BYTE>& bytes) {
    const bool extended = IsExtended(bytes.data(), bytes.size());
    // The style is the first field of a plain template, but follows version, mark, help id and
    // extended style (2 + 2 + 4 + 4 = 12 bytes) in an extended one.
    const std::size_t at = extended ? 12 : 0;
    if (bytes.size() < at + 4) return false;
    const DWORD old = ReadDword(&bytes[at]);
    // DS_SETFONT has to survive because it tells the dialog manager that font data follows the
    // title; without it those bytes would be read as controls. Dropping WS_VISIBLE is what keeps
    // the page hidden.
    const DWORD style = kChildStyle | (old & kSetFont);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(style >> (8 * i));
    return true;
}

CSize QvTemplateDialogUnits(const BYTE* bytes, std::size_t size) {
    if (!bytes) return CSize(0, 0);
    // Offset of the width, with the height two bytes after it; an extended template therefore
    // needs at least 26 bytes, a plain one 18.
    const std::size_t at = IsExtended(bytes, size) ? 22 : 14;
    if (size < at + 4) return CSize(0, 0);
    return CSize(ReadShort(bytes + at), ReadShort(bytes + at + 2));
}

IMPLEMENT_DYNAMIC(AF_CContainedDialog, CDialog)

BEGIN_MESSAGE_MAP(AF_CContainedDialog, CDialog)
END_MESSAGE_MAP()

AF_CContainedDialog::AF_CContainedDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nTemplateId(nIDTemplate) {}

BOOL AF_CContainedDialog::Create(CWnd* pParentWnd) {
    // With m_bRestyle off, the template's own styles are used unchanged.
    if (!m_bRestyle) {
        m_bCreated = CDialog::Create(m_nTemplateId, pParentWnd);
        return m_bCreated;
    }
    const TemplateBytes t = FindTemplate(m_nTemplateId);
    if (!t.bytes) {
        m_bCreated = FALSE;
        return FALSE;
    }
    // A copy: the resource itself stays as it is for the next page made from it.
    std::vector<BYTE> copy(t.bytes, t.bytes + t.size);
    if (!QvRestyleAsChildTemplate(copy)) {
        m_bCreated = FALSE;
        return FALSE;
    }
    m_bCreated = CDialog::CreateIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()), pParentWnd, nullptr, t.module);
    return m_bCreated;
}

void AF_CContainedDialog::PositionDialogOnReferenceWindow(CWnd* pReference) {
    if (!pReference || !pReference->GetSafeHwnd() || !GetSafeHwnd()) return;
    CRect r;
    pReference->GetWindowRect(&r);
    // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
    // rectangle is converted through the placeholder's parent. The page must have that same parent
    // to land on it.
    if (HWND parent = ::GetParent(pReference->GetSafeHwnd())) {
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        r = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    // Passing the placeholder as the insert-after window puts the page right behind it in the Z
    // order, which is also the tab order. Nothing is repainted here.
    SetWindowPos(pReference, r.left, r.top, r.Width(), r.Height(), SWP_NOREDRAW);
}

void AF_CContainedDialog::ShowDialog(BOOL bShow) {
    if (GetSafeHwnd()) ShowWindow(bShow ? SW_SHOWNORMAL : SW_HIDE);
}

void AF_CContainedDialog::SetModified(BOOL bModified) {
    // Stored before the host is told, so a host that asks IsModified from its handler gets the new
    // state.
    m_bModified = bModified;
    // Before the window exists, the parent given to the constructor stands in. FromHandlePermanent
    // returns only C++ objects already attached to a handle, so the cast sees the host's real
    // class.
    HWND parent = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : AfxGetSafeHwnd(m_pParentWnd);
    auto* container = dynamic_cast<AF_CContainerDialog*>(parent ? CWnd::FromHandlePermanent(parent) : nullptr);
    if (container) container->OnContainedDlgModified(bModified, this);
}

CSize AF_CContainedDialog::GetDialogSizeFromTemplate() const {
    const TemplateBytes t = FindTemplate(m_nTemplateId);
    return QvTemplateDialogUnits(t.bytes, t.size);
}

IMPLEMENT_DYNAMIC(AF_COptionCategoryDialog, AF_CContainedDialog)

BEGIN_MESSAGE_MAP(AF_COptionCategoryDialog, AF_CContainedDialog)
END_MESSAGE_MAP()

AF_COptionCategoryDialog::AF_COptionCategoryDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : AF_CContainedDialog(nIDTemplate, pParentWnd) {}

void AF_COptionCategoryDialog::EnableDialog(BOOL bEnable) {
    // Enabling is left to the page, so that controls it keeps disabled stay so.
    if (bEnable) return;
    AF_CWindowDisabler(this).EnableChildWindows(FALSE);
}

// Passes the code to the hosting options dialog; under any other parent, or none, the call has no
// effect.
void AF_COptionCategoryDialog::RegisterForAppFrameworkNotification(UINT code) {
    HWND parent = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : AfxGetSafeHwnd(m_pParentWnd);
    auto* options = dynamic_cast<AF_COptionsDialog*>(parent ? CWnd::FromHandlePermanent(parent) : nullptr);
    if (options) options->RegisterForAppFrameworkNotification(code);
}

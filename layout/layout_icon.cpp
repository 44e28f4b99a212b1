/*
 * Loads an icon resource at a fixed size and draws it at a movable position. Each object owns its
 * handle, so copying duplicates the icon and destruction frees it.
 */
#include "layout/layout_icon.h"

#include "mfc/dc.h"
#include "mfc/extension_module.h"
#include "win32/icons.h"
#include "win32/resources.h"

// The module is searched by RT_GROUP_ICON, the type under which an icon's id is stored. The icon
// is loaded without LR_SHARED, so the caller owns the handle and must destroy it.
HICON QV_CLayoutIcon::LoadLayoutIcon(UINT id, CSize size) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
    return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size.cx, size.cy, 0));
}

QV_CLayoutIcon::QV_CLayoutIcon(UINT id, CSize size) : m_Size(size), m_hIcon(LoadLayoutIcon(id, size)) {}

QV_CLayoutIcon::QV_CLayoutIcon(const QV_CLayoutIcon& other)
    : QV_CConcreteElement(other),
      m_Size(other.m_Size),
      m_hIcon(other.m_hIcon ? ::CopyIcon(other.m_hIcon) : nullptr),
      m_Position(other.m_Position) {}

QV_CLayoutIcon& QV_CLayoutIcon::operator=(const QV_CLayoutIcon& other) {
    if (this == &other) return *this;
    QV_CConcreteElement::operator=(other);
    // Copied before the old icon is destroyed. If the copy fails the handle is null and the
    // element draws nothing, but it still takes the other's size.
    HICON copy = other.m_hIcon ? ::CopyIcon(other.m_hIcon) : nullptr;
    if (m_hIcon) ::DestroyIcon(m_hIcon);
    m_hIcon = copy;
    m_Size = other.m_Size;
    m_Position = other.m_Position;
    return *this;
}

QV_CLayoutIcon::~QV_CLayoutIcon() {
    if (m_hIcon) ::DestroyIcon(m_hIcon);
}

CSize QV_CLayoutIcon::RecalcSize() { return m_Size; }

CRect QV_CLayoutIcon::GetObjectRect() { return CRect(m_Position, m_Size); }

// The rectangle's width and height are ignored, so layout cannot stretch the icon.
void QV_CLayoutIcon::SetObjectRect(CRect rect) { m_Position = rect.TopLeft(); }

void QV_CLayoutIcon::OnDraw(CDC* dc) {
    if (!m_hIcon || !GetVisibility()) return;
    ::DrawIconEx(dc ? dc->GetSafeHdc() : nullptr, m_Position.x, m_Position.y, m_hIcon, m_Size.cx, m_Size.cy, 0,
                 nullptr, DI_NORMAL);
}

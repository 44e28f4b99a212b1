/*
 * Draws icons out of a cache shared by all elements of this class. The constructor loads the icon
 * on the first use of its id, OnDraw looks it up, and the destructor that brings the instance
 * count to zero destroys the icons. Every constructor, copying included, must therefore raise the
 * count.
 */
#include "layout/layout_with_shared_icon.h"

#include "layout/layout_icon.h"
#include "mfc/dc.h"
#include "win32/icons.h"

int QV_CLayoutWithSharedIcon::c_nInstance = 0;
CMap<UINT, UINT, HICON, HICON> QV_CLayoutWithSharedIcon::c_IconMap(10);

void QV_CLayoutWithSharedIcon::Share(UINT id, CSize size) {
    HICON icon = nullptr;
    // A failed load is remembered too, as a null icon.
    if (!c_IconMap.Lookup(id, icon)) c_IconMap.SetAt(id, QV_CLayoutIcon::LoadLayoutIcon(id, size));
}

QV_CLayoutWithSharedIcon::QV_CLayoutWithSharedIcon(UINT id, CSize size) : m_Size(size), m_nIconID(id) {
    ++c_nInstance;
    Share(id, size);
}

QV_CLayoutWithSharedIcon::QV_CLayoutWithSharedIcon(const QV_CLayoutWithSharedIcon& other)
    : QV_CConcreteElement(other), m_Size(other.m_Size), m_nIconID(other.m_nIconID), m_Position(other.m_Position) {
    ++c_nInstance;
}

QV_CLayoutWithSharedIcon& QV_CLayoutWithSharedIcon::operator=(const QV_CLayoutWithSharedIcon& other) {
    QV_CConcreteElement::operator=(other);
    m_Size = other.m_Size;
    m_nIconID = other.m_nIconID;
    m_Position = other.m_Position;
    return *this;
}

QV_CLayoutWithSharedIcon::~QV_CLayoutWithSharedIcon() {
    if (--c_nInstance >= 1) return;
    for (POSITION p = c_IconMap.GetStartPosition(); p;) {
        UINT id = 0;
        HICON icon = nullptr;
        c_IconMap.GetNextAssoc(p, id, icon);
        // Failed loads are stored as null, so there is nothing to destroy for them.
        if (icon) ::DestroyIcon(icon);
    }
    c_IconMap.RemoveAll();
}

// The size is reported whether the element is visible or not.
CSize QV_CLayoutWithSharedIcon::RecalcSize() { return m_Size; }

CRect QV_CLayoutWithSharedIcon::GetObjectRect() { return CRect(m_Position, m_Size); }

// Only the position is taken; the size stays as constructed. A 16 by 16 icon given (10, 10, 50,
// 50) then reports (10, 10, 26, 26).
void QV_CLayoutWithSharedIcon::SetObjectRect(CRect rect) { m_Position = rect.TopLeft(); }

void QV_CLayoutWithSharedIcon::OnDraw(CDC* dc) {
    HICON icon = nullptr;
    if (!GetVisibility() || !c_IconMap.Lookup(m_nIconID, icon) || !icon) return;
    ::DrawIconEx(dc ? dc->GetSafeHdc() : nullptr, m_Position.x, m_Position.y, icon, m_Size.cx, m_Size.cy, 0, nullptr,
                 DI_NORMAL);
}

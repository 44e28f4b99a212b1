/*
 * Draws bitmaps out of a cache shared by all elements of this class and keyed by resource id. The
 * constructor and SetBitmap put a bitmap into the cache; OnDraw only looks it up. Each constructor
 * raises the instance count and the destructor lowers it, so the cache is emptied when the count
 * reaches zero. The cache owns the bitmaps, and elements hold just the id.
 */
#include "layout/layout_with_shared_bitmap.h"

#include "layout/layout_bitmap.h"
#include "mfc/dc.h"

int QV_CLayoutWithSharedBitmap::c_nInstance = 0;
CMap<UINT, UINT, QV_CBitmap*, QV_CBitmap*> QV_CLayoutWithSharedBitmap::c_BitmapMap(10);

QV_CBitmap* QV_CLayoutWithSharedBitmap::Share(UINT id) {
    QV_CBitmap* bitmap = nullptr;
    if (!c_BitmapMap.Lookup(id, bitmap)) {
        // A failed load is remembered too, as a bitmap without a picture.
        bitmap = new QV_CBitmap;
        bitmap->LoadBitmapImage(static_cast<int>(id));
        c_BitmapMap.SetAt(id, bitmap);
    }
    return bitmap;
}

QV_CLayoutWithSharedBitmap::QV_CLayoutWithSharedBitmap(UINT id)
    : m_nBitmapID(id), m_bTransparent(FALSE), m_TransparencyColor(0) {
    SetFlexible(0, 0);
    ++c_nInstance;
    m_ObjectRect = qv_layout::BitmapRect(*Share(id));
}

QV_CLayoutWithSharedBitmap::QV_CLayoutWithSharedBitmap(const QV_CLayoutWithSharedBitmap& other)
    : QV_CConcreteElement(other),
      m_ObjectRect(other.m_ObjectRect),
      m_nBitmapID(other.m_nBitmapID),
      m_bTransparent(other.m_bTransparent),
      m_TransparencyColor(other.m_TransparencyColor) {
    // No load is needed: the source element is alive, so its bitmap is still cached.
    ++c_nInstance;
}

// The instance count stays as it is, because assignment creates no element.
QV_CLayoutWithSharedBitmap& QV_CLayoutWithSharedBitmap::operator=(const QV_CLayoutWithSharedBitmap& other) {
    QV_CConcreteElement::operator=(other);
    m_ObjectRect = other.m_ObjectRect;
    m_nBitmapID = other.m_nBitmapID;
    m_bTransparent = other.m_bTransparent;
    m_TransparencyColor = other.m_TransparencyColor;
    return *this;
}

QV_CLayoutWithSharedBitmap::~QV_CLayoutWithSharedBitmap() {
    if (--c_nInstance > 0) return;
    for (POSITION p = c_BitmapMap.GetStartPosition(); p;) {
        UINT id = 0;
        QV_CBitmap* bitmap = nullptr;
        c_BitmapMap.GetNextAssoc(p, id, bitmap);
        bitmap->DeleteObject();
        delete bitmap;
    }
    // The entries must go along with the bitmaps, or an element created later would find a deleted
    // one under its id.
    c_BitmapMap.RemoveAll();
}

void QV_CLayoutWithSharedBitmap::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutWithSharedBitmap, QV_CConcreteElement, QV_CLayoutElement>(visitor, this);
}

CSize QV_CLayoutWithSharedBitmap::RecalcSize() { return GetVisibility() ? m_ObjectRect.Size() : CSize(0, 0); }

CRect QV_CLayoutWithSharedBitmap::GetObjectRect() { return m_ObjectRect; }

void QV_CLayoutWithSharedBitmap::SetObjectRect(CRect rect) { m_ObjectRect = rect; }

void QV_CLayoutWithSharedBitmap::SetBitmap(UINT id) {
    m_nBitmapID = id;
    // Loads the bitmap now, because OnDraw draws nothing for an id that is not in the cache.
    Share(id);
}

UINT QV_CLayoutWithSharedBitmap::GetBitmapID() const { return m_nBitmapID; }

void QV_CLayoutWithSharedBitmap::SetTransparencyColor(COLORREF colour) {
    // A separate flag is needed because the colour value 0 is itself a valid colour, black.
    m_bTransparent = TRUE;
    m_TransparencyColor = colour;
}

void QV_CLayoutWithSharedBitmap::OnDraw(CDC* dc) {
    QV_CBitmap* bitmap = nullptr;
    if (!GetVisibility() || !c_BitmapMap.Lookup(m_nBitmapID, bitmap)) return;
    qv_layout::DrawLayoutBitmap(dc, *bitmap, m_ObjectRect, m_bTransparent, m_TransparencyColor);
}

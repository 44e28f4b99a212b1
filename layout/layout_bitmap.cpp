/*
 * Loads a bitmap resource and draws it at a rectangle that starts at the picture's own size. The
 * constructor loads first and measures afterwards; later the layout moves the rectangle and OnDraw
 * hands it to the drawing helper. Visibility governs both the reported size and the drawing.
 */
#include "layout/layout_bitmap.h"

#include "mfc/dc.h"

namespace qv_layout {

CRect BitmapRect(const CBitmap& bitmap) {
    BITMAP bm{};
    if (!bitmap.m_hObject || !bitmap.GetBitmap(&bm)) return CRect(0, 0, 0, 0);
    return CRect(0, 0, bm.bmWidth, bm.bmHeight);
}

void DrawLayoutBitmap(CDC* dc, QV_CBitmap& bitmap, CRect rect, BOOL transparent, COLORREF colour) {
    if (!dc || !bitmap.m_hObject) return;
    // An inverted layout can leave top below bottom. The rectangle is a copy, so the element's own
    // one keeps its orientation.
    rect.NormalizeRect();
    if (transparent)
        bitmap.DrawTransparentBitmap(*dc, rect.left, rect.top, colour);
    else
        bitmap.DrawBitmap(dc, rect, SRCCOPY);
}

}  // namespace qv_layout

QV_CLayoutBitmap::QV_CLayoutBitmap(UINT id) : m_nBitmapID(id), m_bTransparent(FALSE), m_TransparencyColor(0) {
    SetFlexible(0, 0);
    m_Bitmap.LoadBitmapImage(static_cast<int>(id));
    m_ObjectRect = qv_layout::BitmapRect(m_Bitmap);
}

void QV_CLayoutBitmap::Accept(JmIVisitor* visitor) {
    qv_layout::Offer<QV_CLayoutBitmap, QV_CConcreteElement, QV_CLayoutElement>(visitor, this);
}

// Reporting zero when hidden also makes QvMeasureCellExtent give zero, margins included.
CSize QV_CLayoutBitmap::RecalcSize() { return GetVisibility() ? m_ObjectRect.Size() : CSize(0, 0); }

CRect QV_CLayoutBitmap::GetObjectRect() { return m_ObjectRect; }

void QV_CLayoutBitmap::SetObjectRect(CRect rect) { m_ObjectRect = rect; }

void QV_CLayoutBitmap::SetBitmap(UINT id) {
    // Loading asks for an empty bitmap object.
    m_Bitmap.DeleteObject();
    m_Bitmap.LoadBitmapImage(static_cast<int>(id));
    m_nBitmapID = id;
}

UINT QV_CLayoutBitmap::GetBitmapID() const { return m_nBitmapID; }

void QV_CLayoutBitmap::SetTransparencyColor(COLORREF colour) {
    // A separate flag is needed because 0, the initial colour, is itself a valid colour: black.
    m_bTransparent = TRUE;
    m_TransparencyColor = colour;
}

void QV_CLayoutBitmap::OnDraw(CDC* dc) {
    if (!GetVisibility()) return;
    qv_layout::DrawLayoutBitmap(dc, m_Bitmap, m_ObjectRect, m_bTransparent, m_TransparencyColor);
}

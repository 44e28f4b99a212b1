// An element that draws a bitmap resource of the host's modules at its own size, optionally
// leaving one colour out. Each element holds its own picture and cannot be copied.
#pragma once

#include "foundation/bitmap.h"
#include "layout/concrete_element.h"
#include "win32/base_types.h"

class QV_CLayoutBitmap : public QV_CConcreteElement {
public:
    // Its rectangle is the loaded bitmap's (0, 0, width, height); (0, 0, 0, 0) when the
    // resource cannot be loaded. Not flexible either way.
    explicit QV_CLayoutBitmap(UINT id);
    QV_CLayoutBitmap(const QV_CLayoutBitmap&) = delete;
    QV_CLayoutBitmap& operator=(const QV_CLayoutBitmap&) = delete;
    ~QV_CLayoutBitmap() override = default;

    void Accept(JmIVisitor* visitor) override;
    // The rectangle's size when visible, (0, 0) when hidden.
    CSize RecalcSize() override;
    CRect GetObjectRect() override;
    void SetObjectRect(CRect rect) override;

    // Replaces the picture; the rectangle stays until the host sets it.
    virtual void SetBitmap(UINT id);
    virtual UINT GetBitmapID() const;

    // Draws without `colour` from now on.
    void SetTransparencyColor(COLORREF colour);

protected:
    void OnDraw(CDC* dc) override;

    CRect m_ObjectRect;
    QV_CBitmap m_Bitmap;
    UINT m_nBitmapID;
    BOOL m_bTransparent;
    COLORREF m_TransparencyColor;
};

namespace qv_layout {

// The rectangle a bitmap element of that picture starts with: (0, 0, width, height), empty
// for no picture.
CRect BitmapRect(const CBitmap& bitmap);

// Draws `bitmap` at the normalised `rect`: the whole picture at its own size without the
// colour when transparent, otherwise its top-left part of the rectangle's size. Nothing
// without a picture or a context.
void DrawLayoutBitmap(CDC* dc, QV_CBitmap& bitmap, CRect rect, BOOL transparent, COLORREF colour);

}  // namespace qv_layout

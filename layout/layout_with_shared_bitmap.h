// A bitmap element whose pictures are loaded once per resource id into a process-wide cache
// that lives as long as any shared-bitmap element does.
#pragma once

#include "foundation/bitmap.h"
#include "layout/concrete_element.h"
#include "mfc/map.h"
#include "win32/base_types.h"

class QV_CLayoutWithSharedBitmap : public QV_CConcreteElement {
public:
    // Its rectangle is the cached bitmap's (0, 0, width, height); (0, 0, 0, 0) when the
    // resource cannot be loaded. Not flexible either way.
    explicit QV_CLayoutWithSharedBitmap(UINT id);
    // Copies count as elements of their own; they share the cached bitmap.
    QV_CLayoutWithSharedBitmap(const QV_CLayoutWithSharedBitmap& other);
    QV_CLayoutWithSharedBitmap& operator=(const QV_CLayoutWithSharedBitmap& other);
    // The last shared-bitmap element frees every cached bitmap.
    ~QV_CLayoutWithSharedBitmap() override;

    void Accept(JmIVisitor* visitor) override;
    // The rectangle's size when visible, (0, 0) when hidden.
    CSize RecalcSize() override;
    CRect GetObjectRect() override;
    void SetObjectRect(CRect rect) override;

    // Draws the bitmap `id` from now on; the rectangle stays until the host sets it.
    virtual void SetBitmap(UINT id);
    virtual UINT GetBitmapID() const;

    // Draws without `colour` from now on.
    void SetTransparencyColor(COLORREF colour);

protected:
    void OnDraw(CDC* dc) override;

    CRect m_ObjectRect;
    UINT m_nBitmapID;
    BOOL m_bTransparent;
    COLORREF m_TransparencyColor;

    static int c_nInstance;
    static CMap<UINT, UINT, QV_CBitmap*, QV_CBitmap*> c_BitmapMap;

private:
    // The cached bitmap of `id`, loaded when the cache has none.
    static QV_CBitmap* Share(UINT id);
};

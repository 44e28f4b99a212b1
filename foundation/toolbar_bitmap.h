// A row of equally sized button images side by side in one bitmap, as a toolbar keeps
// them: image i occupies columns i * width to (i + 1) * width - 1 at the top of the strip.
#pragma once

#include "foundation/bitmap.h"
#include "mfc/window_dc.h"

class AC_CToolbarBitmap : public QV_CBitmap {
public:
    AC_CToolbarBitmap();
    explicit AC_CToolbarBitmap(HBITMAP strip);
    explicit AC_CToolbarBitmap(CSize size);

    // The bitmap becomes `src` stretched to `size` with a one-pixel 3-D edge drawn into it.
    virtual void CreateFromBitmapAsButton(CDC& dc, HBITMAP src, const CSize& size, bool raised);
    virtual void SetButtonImageSize(CSize size) { m_sizeButton = size; }
    // Appends `image` stretched to the image size; the new strip is compatible with `dc`.
    virtual BOOL AddToBitmap(CClientDC& dc, CBitmap& image);
    // Inserts the top-left image-size part of `image` at `index` (from 0).
    virtual BOOL InsertToBitmap(CClientDC& dc, int index, CBitmap& image);
    // Removes the image at `position` (from 1); FALSE and no change for a position outside the strip.
    virtual BOOL DeleteButtonFromBitmap(CClientDC& dc, int position);
    virtual void DrawImage(int index, CDC* dc, int x, int y);
    virtual void DrawButton(int index, CDC* dc, int x, int y, BOOL raised);
    // The frame of image size + 6 in each direction, its top-left corner at (x, y).
    virtual void DrawButtonFrame(CDC* dc, int x, int y, BOOL raised);
    virtual HBITMAP CreateBitmapFromButton(int index);
    // Stretches the whole strip by (dx, dy); the image size stays.
    virtual BOOL ScaleBitmap(CClientDC& dc, int dx, int dy);
    virtual void ReplaceBitmap(CClientDC& dc, int index, CBitmap& image);

    CSize m_sizeButton;

protected:
    // The smooth resampler of the base stays reachable beside the strip's own scaling.
    using QV_CBitmap::ScaleBitmap;

private:
    // The strip's size; an empty strip is 0 wide and as high as one image.
    CSize StripSize() const;
    BOOL Grow(CClientDC& dc, CBitmap& image, int index, bool stretch);
};

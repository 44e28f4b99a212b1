// A static that shows one of two bitmap resources by the display's colour depth and, on a
// display of 256 colours or more, realises a palette made from the bitmap's colour table
// before drawing it.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/palette.h"

class AF_CRealizedPaletteStatic : public CStatic {
public:
    AF_CRealizedPaletteStatic();
    ~AF_CRealizedPaletteStatic() override;

    // The first bitmap on a display of at least 256 colours, else the second.
    BOOL Initialize(UINT first, UINT second);
    BOOL UsesPalette() const { return m_bUsePalette; }
    const BITMAP& GetBitmapInfo() const { return m_bmInfo; }
    HPALETTE GetPalette() const { return m_palette; }

protected:
    int GetNumSystemColors() const;
    BOOL CreatePalette(CBitmap& bitmap, CPalette* palette);
    afx_msg void OnPaint();

    CBitmap m_bitmap;
    BITMAP m_bmInfo{};
    BOOL m_bUsePalette = FALSE;
    CPalette m_palette;

    DECLARE_MESSAGE_MAP()

private:
    static RGBQUAD s_colours[256];
};

/*
 * Loads one of two bitmap resources by the display's colour depth and draws it unscaled at the top
 * left. Initialize chooses and loads the bitmap, has CreatePalette build a palette from its
 * colours where one is used, and repaints an existing window. OnPaint then works from the stored
 * bitmap, its size and the palette.
 */
#include "realized_palette_static.h"

#include <vector>

#include "mfc/extension_module.h"
#include "mfc/message_map.h"
#include "mfc/window_dc.h"
#include "win32/bitmaps.h"
#include "win32/resources.h"

// Scratch space shared by all instances and overwritten by each CreatePalette call; finished
// palettes hold their own copies of the colours.
RGBQUAD AF_CRealizedPaletteStatic::s_colours[256];

BEGIN_MESSAGE_MAP(AF_CRealizedPaletteStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

AF_CRealizedPaletteStatic::AF_CRealizedPaletteStatic() = default;

AF_CRealizedPaletteStatic::~AF_CRealizedPaletteStatic() {
    m_palette.DeleteObject();
    m_bitmap.DeleteObject();
}

int AF_CRealizedPaletteStatic::GetNumSystemColors() const {
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetDC(desktop);
    const int bits = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
    ::ReleaseDC(desktop, dc);
    // A depth of 8 gives 256 and 24 gives 16777216; from 32 bits on the shift would overflow an
    // int, so the largest int is returned.
    return bits >= 32 ? 0x7FFFFFFF : 1 << bits;
}

BOOL AF_CRealizedPaletteStatic::Initialize(UINT first, UINT second) {
    if (GetNumSystemColors() >= 256) m_bUsePalette = TRUE;
    LPCWSTR name = MAKEINTRESOURCEW(static_cast<WORD>(m_bUsePalette ? first : second));
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    // GetDIBColorTable reads only DIB sections, hence the flag.
    HANDLE image = ::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // Leaving before DeleteObject keeps the former bitmap when loading fails.
    if (!image) return FALSE;
    m_bitmap.DeleteObject();
    m_bitmap.Attach(image);
    if (m_bUsePalette && !CreatePalette(m_bitmap, &m_palette)) return FALSE;
    m_bitmap.GetObject(sizeof(m_bmInfo), &m_bmInfo);
    if (GetSafeHwnd()) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
    return TRUE;
}

BOOL AF_CRealizedPaletteStatic::CreatePalette(CBitmap& bitmap, CPalette* palette) {
    if (!palette) return FALSE;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap.GetSafeHandle());
    const UINT read = ::GetDIBColorTable(memory, 0, 256, s_colours);
    BOOL result = FALSE;
    palette->DeleteObject();
    if (read < 1) {
        // A bitmap without a colour table: the halftone palette stands in.
        result = palette->Attach(::CreateHalftonePalette(screen));
    } else {
        // LOGPALETTE already contains one entry, so only read - 1 are added: 256 colours need 8 +
        // 255 * 4 = 1028 bytes.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + (read - 1) * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(read);
        for (UINT j = 0; j < read; ++j)
            logical->palPalEntry[j] = PALETTEENTRY{s_colours[j].rgbRed, s_colours[j].rgbGreen, s_colours[j].rgbBlue, 0};
        result = palette->CreatePalette(logical);
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return result;
}

void AF_CRealizedPaletteStatic::OnPaint() {
    CPaintDC dc(this);
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    if (!memory) return;
    HPALETTE oldPalette = nullptr;
    if (m_bUsePalette && m_palette.GetSafeHandle()) {
        // The palette must be selected and realised before the blit, so that the pixels map to its
        // colours.
        oldPalette = ::SelectPalette(dc.GetSafeHdc(), m_palette, FALSE);
        ::RealizePalette(dc.GetSafeHdc());
    }
    if (m_bitmap.GetSafeHandle()) {
        HGDIOBJ old = ::SelectObject(memory, m_bitmap.GetSafeHandle());
        ::BitBlt(dc.GetSafeHdc(), 0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    if (oldPalette) ::SelectPalette(dc.GetSafeHdc(), oldPalette, TRUE);
    ::DeleteDC(memory);
}

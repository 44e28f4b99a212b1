// The library's bitmap: a CBitmap that loads with the 3-D colours mapped, draws plainly, in
// part, stretched, transparently, recoloured, blended or onto a printer, builds itself from
// other images, and resizes smoothly. Every drawing call selects the bitmap into a memory
// context of its own for the duration of the call.
#pragma once

#include "mfc/cstring.h"
#include "mfc/dc.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "mfc/image_list.h"
#include "win32/base_types.h"
#include "win32/gdi_types.h"

class QV_CBitmap : public CBitmap {
public:
    enum AvailableEnums { eAlphaAvailable = 0, eAlphaNotAvailable = 1, eAlphaNotTested = 2 };
    using AlphaBlendFunction = int (*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    QV_CBitmap();
    explicit QV_CBitmap(int id);
    explicit QV_CBitmap(WCHAR* name);
    ~QV_CBitmap() override;
    QV_CBitmap(const QV_CBitmap&) = delete;
    QV_CBitmap& operator=(const QV_CBitmap&) = delete;

    void LoadBitmapImage(int id);
    void LoadBitmapImage(WCHAR* name);
    bool LoadBitmapImagefromFile(const CString& path);
    void LoadBitmapTransparent(int id, COLORREF transparent, COLORREF background);
    void SetFloodFillFromBottom(bool fromBottom) { m_bFloodFillFromBottom = fromBottom; }
    static bool IsAlphaBlendSupported();

    int DrawBitmap(CDC* dc, CRect& rect, DWORD rop);
    int DrawBitmap(CDC* dc, int x, int y, DWORD rop);
    int DrawBitmapPortion(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop);
    int DrawStretchedBitmap(CDC* dc, CRect& rect, DWORD rop);
    int DrawColorReplaceBitmap(CDC* dc, CRect& rect, COLORREF fill, DWORD rop);
    int DrawColorReplaceStretchedBitmap(CDC* dc, CRect& rect, COLORREF fill, DWORD rop);
    void DrawTransparentBitmap(CDC& dc, int x, int y, COLORREF transparent);
    bool AlphaBlend(CDC& dc, int x, int y, int alpha, COLORREF transparent);
    BOOL PrintBitmap(CDC* dc, const CRect& rect);
    void GetPrintScalingFactors(CDC* a, CDC* b, float& fx, float& fy);

    void CreateFromBitmap(CDC& dc, HBITMAP src);
    void CreateFromBitmap(CDC& dc, HBITMAP src, const CSize& size);
    void CreateFromImageList(CDC& dc, CImageList& list, int index);
    void CreateFromIcon(CDC& dc, HICON icon);

    void GetMaskBitmaps(COLORREF transparent, HBITMAP& mask, HBITMAP& image);
    HICON CreateIconFromBitmap(COLORREF transparent);
    // A DIB header of the bitmap, with room for a colour table except at 24 bits; null when
    // the bitmap cannot be queried. Freed with delete[] on a BYTE pointer.
    BITMAPINFO* CreateBitmapInfoStruct();
    BOOL ConvertBitmapToCurrentColorMap();
    void Dither();
    static COLORREF ConvertColorToSysColor(COLORREF colour);

    // Replaces the bitmap by an area-averaged copy of cx x cy; unchanged when refused.
    void SmoothBitmapResize(WORD cx, WORD cy);
    // The weight table of n (w0, w1) pairs for a grid of n laid over a grid of m; w1 is -1
    // where an entry ends exactly on a boundary. Freed with delete[]; null for a negative size.
    static float* CreateResampleWeights(int n, int m, bool shrink);

    static AvailableEnums m_eIsAlphaAvailable;
    static HMODULE m_hMsImg32Module;
    static AlphaBlendFunction m_lpAlphaBlend;
    static int m_nInstance;

protected:
    // A new cx x cy bitmap compatible with the screen holding the resampled image of `src`;
    // null when the size change is refused (one side grows while the other shrinks, a side
    // above 65,535, or an image too large for a DIB header).
    HBITMAP ScaleBitmap(HBITMAP src, WORD cx, WORD cy);
    // A zero-filled 24-bit BI_RGB header with one colour entry; null when the image size does
    // not fit the header. Freed with delete[] on a BYTE pointer.
    BITMAPINFO* PrepareRGBBitmapInfo(WORD width, WORD height);
    // The buffers hold a 24-bit image of their sizes each.
    void ShrinkData(BYTE* src, WORD srcW, WORD srcH, BYTE* dst, WORD dstW, WORD dstH);
    void EnlargeData(BYTE* src, WORD srcW, WORD srcH, BYTE* dst, WORD dstW, WORD dstH);

    bool m_bFloodFillFromBottom;

private:
    // Recolours the region around (0, 0), and around `lowerLeft` when filling from the
    // bottom, of the bitmap selected into `memory`.
    void ReplaceBackground(CDC& memory, CPoint lowerLeft, COLORREF fill);
    CSize BitmapSize() const;
    // Replaces a bitmap the object still holds by `bitmap`.
    void Take(HBITMAP bitmap);
};

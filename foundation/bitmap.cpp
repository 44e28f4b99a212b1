// The library's bitmap: loading, drawing, building and converting.
#include "foundation/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "foundation/dc_scope.h"
#include "mfc/window_dc.h"
#include "mfc/wnd.h"
#include "win32/bitmap_resources.h"
#include "win32/bitmaps.h"
#include "win32/drawing.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/raster_ops.h"
#include "win32/resources.h"
#include "win32/system_metrics.h"
#include "win32/version_info.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"
#include "mfc/extension_module.h"

// The four statics are shared by all bitmaps: the result of the search for AlphaBlend, the library
// it comes from, the function's address and the number of live objects.
QV_CBitmap::AvailableEnums QV_CBitmap::m_eIsAlphaAvailable = QV_CBitmap::eAlphaNotTested;
HMODULE QV_CBitmap::m_hMsImg32Module = nullptr;
QV_CBitmap::AlphaBlendFunction QV_CBitmap::m_lpAlphaBlend = nullptr;
int QV_CBitmap::m_nInstance = 0;

// The other constructors delegate to this one and copying is deleted, so an object is counted
// exactly once and the destructor's decrement balances it.
QV_CBitmap::QV_CBitmap() : m_bFloodFillFromBottom(false) { ++m_nInstance; }

QV_CBitmap::~QV_CBitmap() {
    --m_nInstance;
    // With the last bitmap gone the blending library is looked for afresh next time, also
    // after it could not be loaded: it may be there by then.
    if (m_nInstance < 1) {
        // The function address points into the library, so the address, the handle and the test
        // result are reset together. A leftover address would be called after its code was
        // unloaded.
        if (m_hMsImg32Module) ::FreeLibrary(m_hMsImg32Module);
        m_lpAlphaBlend = nullptr;
        m_hMsImg32Module = nullptr;
        m_eIsAlphaAvailable = eAlphaNotTested;
    }
    DeleteObject();
}

namespace {

constexpr COLORREF kRgbMask = 0x00FFFFFF;

// The header of a top-down 32-bit DIB of w x h, the layout the pixel readers and writers use.
BITMAPINFO TopDown32(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes row 0 the top row. At 32 bits a row needs no padding, so pixel (x,
    // y) is element y * w + x of a plain array.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The pixels of a bitmap as top-down 32-bit COLORREF-ordered values; empty on failure.
std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int w, int h) {
    std::vector<COLORREF> pixels;
    if (w <= 0 || h <= 0) return pixels;
    BITMAPINFO info = TopDown32(w, h);
    std::vector<DWORD> bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    qv::WindowDC screen(nullptr);
    // GetDIBits returns the number of rows it copied. A partial read counts as a failure, so
    // callers get either all w * h pixels or an empty vector.
    if (::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS) != h) return pixels;
    pixels.reserve(bits.size());
    // A DIB pixel is 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF8000 becomes 0x000080FF, which is RGB(255, 128, 0).
    for (DWORD v : bits) pixels.push_back(RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v)));
    return pixels;
}

// The counterpart of ReadPixels. `pixels` must hold w * h values, because SetDIBits reads that
// many from the buffer, and the bitmap must not be selected into a device context during the call.
bool WritePixels(HBITMAP bitmap, int w, int h, const std::vector<COLORREF>& pixels) {
    BITMAPINFO info = TopDown32(w, h);
    std::vector<DWORD> bits;
    bits.reserve(pixels.size());
    for (COLORREF c : pixels) bits.push_back(DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | GetBValue(c));
    qv::WindowDC screen(nullptr);
    return ::SetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS) == h;
}

// Rounds up to the next depth a DIB header can carry: 5 gives 8, 15 gives 16, and anything above
// 24 gives 32.
int NormalisedBitCount(int bits) {
    if (bits == 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}

// Header and room for the largest colour table a caller may ask GetDIBits for.
constexpr std::size_t kBitmapInfoBlock = 280040;

}  // namespace

QV_CBitmap::QV_CBitmap(int id) : QV_CBitmap() { LoadBitmapImage(id); }

QV_CBitmap::QV_CBitmap(WCHAR* name) : QV_CBitmap() { LoadBitmapImage(name); }

// Takes ownership of `bitmap`. The held one is deleted first because Attach expects an empty
// object; with a null handle the object ends up empty.
void QV_CBitmap::Take(HBITMAP bitmap) {
    DeleteObject();
    Attach(bitmap);
}

// A missing or unreadable bitmap gives 0 x 0.
CSize QV_CBitmap::BitmapSize() const {
    BITMAP bm{};
    if (!m_hObject || !GetBitmap(&bm)) return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

void QV_CBitmap::LoadBitmapImage(int id) { LoadBitmapImage(MAKEINTRESOURCEW(static_cast<ULONG_PTR>(id))); }

void QV_CBitmap::LoadBitmapImage(WCHAR* name) {
    // AfxFindResourceHandle picks the module that holds the resource, so bitmaps in extension
    // modules are found as well.
    HINSTANCE module = ::AfxFindResourceHandle(name, RT_BITMAP);
    // A failed load still goes through Take and leaves the object empty, whereas loading from a
    // file keeps the old bitmap on failure.
    Take(static_cast<HBITMAP>(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
}

bool QV_CBitmap::LoadBitmapImagefromFile(const CString& path) {
    // The platform's reader checks the file against every size and offset it declares and
    // refuses what does not fit.
    HANDLE loaded = ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
    if (!loaded) return false;
    Take(static_cast<HBITMAP>(loaded));
    return true;
}

void QV_CBitmap::LoadBitmapTransparent(int id, COLORREF transparent, COLORREF background) {
    QV_CBitmap source;
    LPCWSTR name = MAKEINTRESOURCEW(static_cast<ULONG_PTR>(id));
    // Loaded without the 3-D colour mapping, so `transparent` is compared with the colours as they
    // are stored in the resource.
    source.Attach(::LoadBitmapW(::AfxFindResourceHandle(name, RT_BITMAP), name));
    const CSize size = source.BitmapSize();
    qv::WindowDC screen(nullptr);
    // The new bitmap must be in place before the memory context below selects m_hObject. It is
    // made compatible with the screen because a fresh memory context would give a monochrome one.
    Take(::CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    qv::MemoryDC target(screen.Get(), m_hObject);
    CDC* dc = CDC::FromHandle(target.Get());
    dc->FillSolidRect(0, 0, size.cx, size.cy, background);
    source.DrawTransparentBitmap(*dc, 0, 0, transparent);
}

// Looks for AlphaBlend once and remembers the answer, a negative one too, until the last bitmap is
// destroyed. A true result guarantees that m_lpAlphaBlend is set, which AlphaBlend relies on.
bool QV_CBitmap::IsAlphaBlendSupported() {
    if (m_eIsAlphaAvailable == eAlphaAvailable) return true;
    if (m_eIsAlphaAvailable == eAlphaNotAvailable) return false;
    if (m_lpAlphaBlend) {
        m_eIsAlphaAvailable = eAlphaAvailable;
        return true;
    }
    if (!m_hMsImg32Module) m_hMsImg32Module = ::LoadLibraryW(u"Msimg32.dll");
    m_lpAlphaBlend = m_hMsImg32Module
                         ? reinterpret_cast<AlphaBlendFunction>(::GetProcAddress(m_hMsImg32Module, "AlphaBlend"))
                         : nullptr;
    m_eIsAlphaAvailable = m_lpAlphaBlend ? eAlphaAvailable : eAlphaNotAvailable;
    return m_lpAlphaBlend != nullptr;
}

// The rectangle gives the position and extent of the copy, without scaling. The result is
// BitBlt's: nonzero on success.
int QV_CBitmap::DrawBitmap(CDC* dc, CRect& rect, DWORD rop) {
    if (!m_hObject) return 0;  // a fresh memory context would blit its placeholder bitmap
    qv::MemoryDC memory(dc->GetSafeHdc(), m_hObject);
    return ::BitBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), memory.Get(), 0, 0, rop);
}

int QV_CBitmap::DrawBitmap(CDC* dc, int x, int y, DWORD rop) {
    const CSize size = BitmapSize();
    return DrawBitmapPortion(dc, x, y, size.cx, size.cy, 0, 0, rop);
}

int QV_CBitmap::DrawBitmapPortion(CDC* dc, int x, int y, int width, int height, int srcX, int srcY, DWORD rop) {
    if (!m_hObject) return 0;  // a fresh memory context would blit its placeholder bitmap
    qv::MemoryDC memory(dc->GetSafeHdc(), m_hObject);
    return ::BitBlt(dc->GetSafeHdc(), x, y, width, height, memory.Get(), srcX, srcY, rop);
}

int QV_CBitmap::DrawStretchedBitmap(CDC* dc, CRect& rect, DWORD rop) {
    if (!m_hObject) return 0;  // a fresh memory context would blit its placeholder bitmap
    const CSize size = BitmapSize();
    qv::MemoryDC memory(dc->GetSafeHdc(), m_hObject);
    return ::StretchBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), memory.Get(), 0, 0,
                        size.cx, size.cy, rop);
}

// Takes the colour found at the corner pixel and fills the connected area of that colour. The fill
// goes into the selected bitmap itself, so the object keeps the new colour after the drawing, and
// a later call starts from it. The second fill reaches background that the picture cuts off from
// the top left corner.
void QV_CBitmap::ReplaceBackground(CDC& memory, CPoint lowerLeft, COLORREF fill) {
    CBrush brush(fill);
    CBrush* old = memory.SelectObject(&brush);
    ::ExtFloodFill(memory, 0, 0, ::GetPixel(memory, 0, 0), FLOODFILLSURFACE);
    if (m_bFloodFillFromBottom)
        ::ExtFloodFill(memory, lowerLeft.x, lowerLeft.y, ::GetPixel(memory, lowerLeft.x, lowerLeft.y),
                       FLOODFILLSURFACE);
    // The old brush goes back before `brush` is destroyed, since GDI does not properly delete an
    // object that is still selected.
    memory.SelectObject(old);
}

int QV_CBitmap::DrawColorReplaceBitmap(CDC* dc, CRect& rect, COLORREF fill, DWORD rop) {
    if (!m_hObject) return 0;  // a fresh memory context would blit its placeholder bitmap
    // The height is needed for the row of the second fill: a 16-row bitmap in a 10-row rectangle
    // gives min(10, 16) - 1 = 9, and in a 20-row rectangle 15.
    const CSize size = BitmapSize();
    qv::MemoryDC memory(dc->GetSafeHdc(), m_hObject);
    // The lower left corner of what lands in the rectangle: the bitmap is drawn from its
    // own top-left corner, wherever the rectangle lies.
    const CPoint lowerLeft(1, std::min(rect.Height(), size.cy) - 1);
    ReplaceBackground(*CDC::FromHandle(memory.Get()), lowerLeft, fill);
    return ::BitBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), memory.Get(), 0, 0, rop);
}

int QV_CBitmap::DrawColorReplaceStretchedBitmap(CDC* dc, CRect& rect, COLORREF fill, DWORD rop) {
    if (!m_hObject) return 0;  // a fresh memory context would blit its placeholder bitmap
    const CSize size = BitmapSize();
    qv::MemoryDC memory(dc->GetSafeHdc(), m_hObject);
    // The whole bitmap fills the rectangle: the source pixel under its second column, last row.
    const int width = rect.Width();
    // The centre of the second target column is 1.5, and 1.5 * cx / width is written in whole
    // numbers as 3 * cx / (2 * width). A bitmap 100 wide in a rectangle 50 wide gives 300 / 100 =
    // 3. When enlarging little is left of it, but when shrinking hard it can pass the edge: 16
    // into 1 gives 24, which the next line limits to 15.
    const int x = width > 0 ? static_cast<int>((3LL * size.cx) / (2LL * width)) : 1;
    const CPoint lowerLeft(std::min(x, size.cx - 1), size.cy - 1);
    ReplaceBackground(*CDC::FromHandle(memory.Get()), lowerLeft, fill);
    return ::StretchBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), memory.Get(), 0, 0,
                        size.cx, size.cy, rop);
}

void QV_CBitmap::DrawTransparentBitmap(CDC& dc, int x, int y, COLORREF transparent) {
    const CSize size = BitmapSize();
    qv::MemoryDC memory(dc.GetSafeHdc(), m_hObject);
    ::TransparentBlt(dc.GetSafeHdc(), x, y, size.cx, size.cy, memory.Get(), 0, 0, size.cx, size.cy, transparent);
}

bool QV_CBitmap::AlphaBlend(CDC& dc, int x, int y, int alpha, COLORREF transparent) {
    // Without the library function, or on a device of 8 bits or less, the picture is drawn
    // unblended: `alpha` is ignored and the result is true.
    if (!IsAlphaBlendSupported() || dc.GetDeviceCaps(BITSPIXEL) <= 8) {
        DrawTransparentBitmap(dc, x, y, transparent);
        return true;
    }
    const CSize size = BitmapSize();
    // Declared before `memory`, so it is destroyed after the context that has it selected.
    QV_CBitmap backdrop;
    backdrop.Attach(::CreateCompatibleBitmap(dc.GetSafeHdc(), size.cx, size.cy));
    qv::MemoryDC memory(dc.GetSafeHdc(), backdrop.m_hObject);
    // What is already there shows through the transparent pixels as well as through the blend.
    ::BitBlt(memory.Get(), 0, 0, size.cx, size.cy, dc.GetSafeHdc(), x, y, SRCCOPY);
    // The picture is laid over a copy of the target and the whole rectangle is then blended onto
    // the same target. Where the picture is transparent the target is mixed with itself and so
    // stays as it was.
    DrawTransparentBitmap(*CDC::FromHandle(memory.Get()), 0, 0, transparent);
    // The constant alpha applies to the whole rectangle, and the format 0 means that no per-pixel
    // alpha is read. With alpha 128, a picture value of 200 over 100 gives about 200 * 128/255 +
    // 100 * 127/255 = 150. Only the low byte counts, so 255 is opaque and 256 acts as 0.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha & 0xFF), 0};
    return m_lpAlphaBlend(dc.GetSafeHdc(), x, y, size.cx, size.cy, memory.Get(), 0, 0, size.cx, size.cy, blend) != 0;
}

// Scales into an intermediate bitmap first and then copies that to the printer at equal size, so
// the printer's context only has to take a plain copy.
BOOL QV_CBitmap::PrintBitmap(CDC* dc, const CRect& rect) {
    if (!m_hObject) return FALSE;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    ::GetVersionExW(&version);
    // Kept for the whole function because `reference` may be this context's handle.
    std::unique_ptr<CClientDC> desktop;
    HDC reference = dc->GetSafeHdc();
    if (version.dwMajorVersion < 6) {
        desktop = std::make_unique<CClientDC>(CWnd::FromHandle(::GetDesktopWindow()));
        reference = desktop->GetSafeHdc();
    }
    const CSize size = BitmapSize();
    QV_CBitmap intermediate;
    intermediate.Attach(::CreateCompatibleBitmap(reference, rect.Width(), rect.Height()));
    BOOL stretched = FALSE, copied = FALSE;
    {
        qv::MemoryDC source(reference, m_hObject);
        qv::MemoryDC middle(reference, intermediate.m_hObject);
        stretched = ::StretchBlt(middle.Get(), 0, 0, rect.Width(), rect.Height(), source.Get(), 0, 0, size.cx, size.cy,
                                 SRCCOPY);
        copied = ::BitBlt(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), middle.Get(), 0, 0,
                          SRCCOPY);
    }
    // Both steps must succeed; a good copy of a failed stretch is not a success.
    return stretched && copied ? TRUE : FALSE;
}

// The factors are larger resolution over smaller, so they are at least 1 and do not depend on the
// order of the contexts: 96 and 600 dots per inch give 6.25 either way. A resolution of 0 or less
// gives 1.
void QV_CBitmap::GetPrintScalingFactors(CDC* a, CDC* b, float& fx, float& fy) {
    auto factor = [&](int index) {
        const int p = a->GetDeviceCaps(index), q = b->GetDeviceCaps(index);
        const int lo = std::min(p, q), hi = std::max(p, q);
        return lo > 0 ? static_cast<float>(hi) / static_cast<float>(lo) : 1.0f;
    };
    fx = factor(LOGPIXELSX);
    fy = factor(LOGPIXELSY);
}

void QV_CBitmap::CreateFromBitmap(CDC& dc, HBITMAP src) {
    BITMAP bm{};
    if (src) ::GetObjectW(src, sizeof(bm), &bm);
    CreateFromBitmap(dc, src, CSize(bm.bmWidth, bm.bmHeight));
}

// `src` must not be the bitmap this object holds, because Take deletes that one before the pixels
// are copied. The source's own size is read separately from `size`, so the image is stretched when
// the two differ.
void QV_CBitmap::CreateFromBitmap(CDC& dc, HBITMAP src, const CSize& size) {
    BITMAP bm{};
    if (src) ::GetObjectW(src, sizeof(bm), &bm);
    Take(::CreateCompatibleBitmap(dc.GetSafeHdc(), size.cx, size.cy));
    qv::MemoryDC from(dc.GetSafeHdc(), src);
    qv::MemoryDC to(dc.GetSafeHdc(), m_hObject);
    ::StretchBlt(to.Get(), 0, 0, size.cx, size.cy, from.Get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
}

void QV_CBitmap::CreateFromImageList(CDC& dc, CImageList& list, int index) {
    IMAGEINFO info{};
    list.GetImageInfo(index, &info);
    const int w = info.rcImage.right - info.rcImage.left, h = info.rcImage.bottom - info.rcImage.top;
    Take(::CreateCompatibleBitmap(dc.GetSafeHdc(), w, h));
    qv::MemoryDC to(dc.GetSafeHdc(), m_hObject);
    // The background is painted first, since the masked-out parts of the list image can leave it
    // showing.
    CDC::FromHandle(to.Get())->FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_3DFACE));
    list.Draw(to.Get(), index, POINT{0, 0}, ILD_NORMAL);
}

// The result is 16 x 16 whatever the size of the icon, which is scaled to fit, and white shows
// where the icon is transparent.
void QV_CBitmap::CreateFromIcon(CDC& dc, HICON icon) {
    Take(::CreateCompatibleBitmap(dc.GetSafeHdc(), 16, 16));
    qv::MemoryDC to(dc.GetSafeHdc(), m_hObject);
    CDC::FromHandle(to.Get())->FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    ::DrawIconEx(to.Get(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

// The caller owns both bitmaps and has to delete them, also when the pixels could not be read, as
// they are created before the reading.
void QV_CBitmap::GetMaskBitmaps(COLORREF transparent, HBITMAP& mask, HBITMAP& image) {
    const CSize size = BitmapSize();
    qv::WindowDC screen(nullptr);
    mask = ::CreateCompatibleBitmap(screen.Get(), size.cx, size.cy);
    image = ::CreateCompatibleBitmap(screen.Get(), size.cx, size.cy);
    std::vector<COLORREF> pixels = ReadPixels(static_cast<HBITMAP>(m_hObject), size.cx, size.cy);
    if (pixels.empty()) return;
    std::vector<COLORREF> maskPixels(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // ReadPixels leaves the high byte 0, so the high byte of `transparent` is cleared for the
        // comparison.
        const bool clear = pixels[i] == (transparent & kRgbMask);
        // An icon is drawn by ANDing the mask and then XORing the image. White in the mask with
        // black in the image therefore leaves the target unchanged, and black in the mask lets the
        // image colour replace it.
        maskPixels[i] = clear ? RGB(255, 255, 255) : RGB(0, 0, 0);
        if (clear) pixels[i] = RGB(0, 0, 0);
    }
    WritePixels(mask, size.cx, size.cy, maskPixels);
    WritePixels(image, size.cx, size.cy, pixels);
}

HICON QV_CBitmap::CreateIconFromBitmap(COLORREF transparent) {
    HBITMAP mask = nullptr, image = nullptr;
    GetMaskBitmaps(transparent, mask, image);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = ::CreateIconIndirect(&info);
    // CreateIconIndirect copies the two bitmaps, so they are deleted here whether or not it
    // succeeded. The caller owns the icon.
    if (mask) ::DeleteObject(mask);
    if (image) ::DeleteObject(image);
    return icon;
}

BITMAPINFO* QV_CBitmap::CreateBitmapInfoStruct() {
    BITMAP bm{};
    if (!m_hObject || !GetBitmap(&bm)) return nullptr;
    const int bits = NormalisedBitCount(bm.bmPlanes * bm.bmBitsPixel);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 and so 16
    // bytes. The 64-bit arithmetic keeps the product from wrapping before it is checked against
    // the DWORD field.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(bm.bmWidth) * static_cast<std::uint64_t>(bits) + 31) / 32) * 4;
    const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(bm.bmHeight);
    if (bm.bmWidth < 0 || bm.bmHeight < 0 || imageSize > std::numeric_limits<DWORD>::max()) return nullptr;
    // The largest table counted below is 65,536 entries of 4 bytes, 262,144 bytes, which fits the
    // block along with the 40-byte header. At 24 bits there is room for the header only, so
    // bmiColors must not be touched.
    BYTE* block = new BYTE[bits == 24 ? sizeof(BITMAPINFOHEADER) : kBitmapInfoBlock]();
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = bm.bmPlanes;
    h.biBitCount = bm.bmBitsPixel;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(imageSize);
    h.biClrUsed = bits < 24 ? (DWORD{1} << bits) : 0;
    return info;
}

// The high byte is ignored in the match, and an unlisted colour comes back exactly as given, which
// ConvertBitmapToCurrentColorMap uses to see that nothing changed.
COLORREF QV_CBitmap::ConvertColorToSysColor(COLORREF colour) {
    switch (colour & kRgbMask) {
    case RGB(192, 192, 192): return ::GetSysColor(COLOR_3DFACE);
    case RGB(255, 255, 255): return ::GetSysColor(COLOR_3DHILIGHT);
    case RGB(128, 128, 128): return ::GetSysColor(COLOR_3DSHADOW);
    case RGB(0, 0, 0): return ::GetSysColor(COLOR_BTNTEXT);
    default: return colour;
    }
}

// Recolours through the colour table: the pixels are read as indices, matching table entries are
// replaced, and the same indices are written back. Bitmaps of 16 bits or more have no such table
// and give FALSE. TRUE is also the answer when no entry matched.
BOOL QV_CBitmap::ConvertBitmapToCurrentColorMap() {
    std::unique_ptr<BYTE[]> header(reinterpret_cast<BYTE*>(CreateBitmapInfoStruct()));
    if (!header) return FALSE;
    auto* info = reinterpret_cast<BITMAPINFO*>(header.get());
    BITMAPINFOHEADER& h = info->bmiHeader;
    std::unique_ptr<BYTE[]> bits(new (std::nothrow) BYTE[std::size_t{h.biSizeImage} + 1]());
    if (!bits) return FALSE;
    CClientDC desktop(CWnd::FromHandle(::GetDesktopWindow()));
    const UINT rows = static_cast<UINT>(h.biHeight);
    // Fills the colour table in `info` along with the pixels, so the table can be read only after
    // this call.
    if (!::GetDIBits(desktop, static_cast<HBITMAP>(m_hObject), 0, rows, bits.get(), info, DIB_RGB_COLORS)) return FALSE;
    DWORD colours = h.biClrUsed;
    if (colours == 0 && h.biBitCount != 24) colours = h.biBitCount < 24 ? DWORD{1} << h.biBitCount : 0;
    if (h.biBitCount >= 16) return FALSE;
    RGBQUAD* table = info->bmiColors;
    bool changed = false;
    for (DWORD i = 0; i < colours; ++i) {
        const COLORREF was = RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        const COLORREF now = ConvertColorToSysColor(was);
        if (now == was) continue;
        table[i].rgbRed = GetRValue(now);
        table[i].rgbGreen = GetGValue(now);
        table[i].rgbBlue = GetBValue(now);
        changed = true;
    }
    if (changed) ::SetDIBits(desktop, static_cast<HBITMAP>(m_hObject), 0, rows, bits.get(), info, DIB_RGB_COLORS);
    return TRUE;
}

// Gives the image an embossed, disabled look: its non-white pixels become a shadow-coloured shape
// with a highlight one pixel to the lower right, on the button face colour.
void QV_CBitmap::Dither() {
    const CSize size = BitmapSize();
    struct MonoInfo {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } mono{};
    mono.header.biSize = sizeof(BITMAPINFOHEADER);
    mono.header.biWidth = size.cx;
    mono.header.biHeight = size.cy;
    mono.header.biPlanes = 1;
    mono.header.biBitCount = 1;
    mono.header.biCompression = BI_RGB;
    // Entry 0 stays black from the zero initialisation, so a 0 bit is black and a 1 bit white.
    mono.colours[1] = RGBQUAD{255, 255, 255, 0};
    qv::WindowDC screen(nullptr);
    void* monoBits = nullptr;
    HBITMAP maskBitmap = ::CreateDIBSection(screen.Get(), reinterpret_cast<BITMAPINFO*>(&mono), DIB_RGB_COLORS,
                                            &monoBits, nullptr, 0);
    if (!maskBitmap) return;
    {
        // The inner block ends the memory contexts before the mask is deleted, as a selected
        // bitmap cannot be.
        qv::MemoryDC image(screen.Get(), m_hObject);
        qv::MemoryDC mask(screen.Get(), maskBitmap);
        // Pixels of the image context's background colour (white) become 1, the rest 0.
        ::BitBlt(mask.Get(), 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
        CDC* dc = CDC::FromHandle(image.Get());
        // The image may be erased only now that its shape is kept in the mask.
        dc->FillSolidRect(0, 0, size.cx, size.cy, ::GetSysColor(COLOR_3DFACE));
        constexpr DWORD kBrushWhereMaskIsBlack = 0x00B8074A;
        CBrush highlight(::GetSysColor(COLOR_3DHILIGHT));
        // The highlight goes first, shifted by (1, 1), and the shadow is drawn over it unshifted.
        // A single dark pixel at (4, 4) leaves shadow there and highlight at (5, 5); in the
        // opposite order the highlight would cover the shadow inside larger shapes.
        CBrush* old = dc->SelectObject(&highlight);
        ::BitBlt(image.Get(), 1, 1, size.cx, size.cy, mask.Get(), 0, 0, kBrushWhereMaskIsBlack);
        CBrush shadow(::GetSysColor(COLOR_3DSHADOW));
        dc->SelectObject(&shadow);
        ::BitBlt(image.Get(), 0, 0, size.cx, size.cy, mask.Get(), 0, 0, kBrushWhereMaskIsBlack);
        dc->SelectObject(old);
    }
    ::DeleteObject(maskBitmap);
}

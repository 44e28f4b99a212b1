// The toolbar bitmap strip: editing the strip and drawing its images as buttons.
#include "foundation/toolbar_bitmap.h"

#include "foundation/dc_scope.h"
#include "win32/bitmaps.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/raster_ops.h"
#include "win32/window_dcs.h"

namespace {

bool SizeOf(HGDIOBJ bitmap, CSize& size) {
    BITMAP bm{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof(bm), &bm)) return false;
    size = CSize(bm.bmWidth, bm.bmHeight);
    return true;
}

void Line(HDC dc, COLORREF colour, POINT from, POINT via, POINT to) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, via.x, via.y);
    ::LineTo(dc, to.x, to.y);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

}  // namespace

AC_CToolbarBitmap::AC_CToolbarBitmap() : m_sizeButton(0, 0) {}

AC_CToolbarBitmap::AC_CToolbarBitmap(HBITMAP strip) : m_sizeButton(0, 0) { Attach(strip); }

AC_CToolbarBitmap::AC_CToolbarBitmap(CSize size) : m_sizeButton(size) {}

CSize AC_CToolbarBitmap::StripSize() const {
    CSize size;
    if (!SizeOf(m_hObject, size)) size = CSize(0, m_sizeButton.cy);
    return size;
}

void AC_CToolbarBitmap::CreateFromBitmapAsButton(CDC& dc, HBITMAP src, const CSize& size, bool raised) {
    m_sizeButton = size;
    CreateFromBitmap(dc, src, size);
    qv::MemoryDC image(dc.GetSafeHdc(), m_hObject);
    const int w = size.cx, h = size.cy;
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW), light = ::GetSysColor(COLOR_3DHILIGHT);
    Line(image, raised ? shadow : light, {w - 1, 1}, {w - 1, h - 1}, {1, h - 1});
    Line(image, raised ? light : shadow, {w - 2, 1}, {1, 1}, {1, h});
}

BOOL AC_CToolbarBitmap::Grow(CClientDC& dc, CBitmap& image, int index, bool stretch) {
    const CSize old = StripSize();
    CSize imageSize;
    if (!SizeOf(image.m_hObject, imageSize)) return FALSE;
    const int w = m_sizeButton.cx, h = m_sizeButton.cy;
    // Compatible with the caller's context: a monochrome image must not make the strip monochrome.
    HBITMAP strip = ::CreateCompatibleBitmap(dc.GetSafeHdc(), old.cx + w, old.cy);
    if (!strip) return FALSE;
    {
        qv::MemoryDC to(dc.GetSafeHdc(), strip);
        qv::MemoryDC from(dc.GetSafeHdc(), m_hObject);
        qv::MemoryDC picture(dc.GetSafeHdc(), image.m_hObject);
        if (m_hObject) ::BitBlt(to, 0, 0, old.cx, old.cy, from, 0, 0, SRCCOPY);
        if (stretch) {
            ::StretchBlt(to, old.cx, 0, w, h, picture, 0, 0, imageSize.cx, imageSize.cy, SRCCOPY);
        } else {
            const int at = index * w;
            ::BitBlt(to, at, 0, w, h, picture, 0, 0, SRCCOPY);
            if (m_hObject) ::BitBlt(to, at + w, 0, old.cx - at, old.cy, from, at, 0, SRCCOPY);
        }
    }
    DeleteObject();
    Attach(strip);
    return TRUE;
}

BOOL AC_CToolbarBitmap::AddToBitmap(CClientDC& dc, CBitmap& image) { return Grow(dc, image, 0, true); }

BOOL AC_CToolbarBitmap::InsertToBitmap(CClientDC& dc, int index, CBitmap& image) {
    return Grow(dc, image, index, false);
}

BOOL AC_CToolbarBitmap::DeleteButtonFromBitmap(CClientDC& dc, int position) {
    const CSize old = StripSize();
    const int w = m_sizeButton.cx;
    if (w <= 0 || position < 1 || position > old.cx / w) return FALSE;
    const int width = old.cx - w;
    if (width == 0) {
        DeleteObject();  // the last image: the strip is empty
        return TRUE;
    }
    HBITMAP strip = ::CreateCompatibleBitmap(dc.GetSafeHdc(), width, old.cy);
    if (!strip) return FALSE;
    {
        qv::MemoryDC to(dc.GetSafeHdc(), strip);
        qv::MemoryDC from(dc.GetSafeHdc(), m_hObject);
        ::BitBlt(to, 0, 0, width, old.cy, from, 0, 0, SRCCOPY);
        ::BitBlt(to, (position - 1) * w, 0, old.cx - position * w, old.cy, from, position * w, 0, SRCCOPY);
    }
    DeleteObject();
    Attach(strip);
    return TRUE;
}

void AC_CToolbarBitmap::DrawImage(int index, CDC* dc, int x, int y) {
    qv::MemoryDC strip(dc->GetSafeHdc(), m_hObject);
    ::BitBlt(dc->GetSafeHdc(), x + 2, y + 2, m_sizeButton.cx, m_sizeButton.cy, strip, index * m_sizeButton.cx, 0,
             SRCCOPY);
}

void AC_CToolbarBitmap::DrawButton(int index, CDC* dc, int x, int y, BOOL raised) {
    DrawButtonFrame(dc, x, y, raised);
    qv::MemoryDC strip(dc->GetSafeHdc(), m_hObject);
    ::BitBlt(dc->GetSafeHdc(), x + 3, y + 3, m_sizeButton.cx, m_sizeButton.cy, strip, index * m_sizeButton.cx, 0,
             SRCCOPY);
}

void AC_CToolbarBitmap::DrawButtonFrame(CDC* dc, int x, int y, BOOL raised) {
    const int w = m_sizeButton.cx, h = m_sizeButton.cy;
    HDC hdc = dc->GetSafeHdc();
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_3DFACE));
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = ::SelectObject(hdc, face);
    ::Rectangle(hdc, x, y, x + w + 6, y + h + 6);
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW), light = ::GetSysColor(COLOR_3DHILIGHT);
    Line(hdc, raised ? shadow : light, {x + w + 4, y + 1}, {x + w + 4, y + h + 4}, {x + 1, y + h + 4});
    Line(hdc, raised ? light : shadow, {x + w + 3, y + 1}, {x + 1, y + 1}, {x + 1, y + h + 5});
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(face);
}

HBITMAP AC_CToolbarBitmap::CreateBitmapFromButton(int index) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP image = ::CreateCompatibleBitmap(screen, m_sizeButton.cx, m_sizeButton.cy);
    if (image) {
        qv::MemoryDC to(screen, image);
        qv::MemoryDC from(screen, m_hObject);
        ::BitBlt(to, 0, 0, m_sizeButton.cx, m_sizeButton.cy, from, index * m_sizeButton.cx, 0, SRCCOPY);
    }
    ::ReleaseDC(nullptr, screen);
    return image;
}

BOOL AC_CToolbarBitmap::ScaleBitmap(CClientDC& dc, int dx, int dy) {
    CSize old;
    if (!SizeOf(m_hObject, old)) return FALSE;
    HBITMAP strip = ::CreateCompatibleBitmap(dc.GetSafeHdc(), old.cx + dx, old.cy + dy);
    if (!strip) return FALSE;
    {
        qv::MemoryDC to(dc.GetSafeHdc(), strip);
        qv::MemoryDC from(dc.GetSafeHdc(), m_hObject);
        ::StretchBlt(to, 0, 0, old.cx + dx, old.cy + dy, from, 0, 0, old.cx, old.cy, SRCCOPY);
    }
    DeleteObject();
    Attach(strip);
    return TRUE;
}

void AC_CToolbarBitmap::ReplaceBitmap(CClientDC& dc, int index, CBitmap& image) {
    if (!m_hObject || !image.m_hObject) return;
    qv::MemoryDC to(dc.GetSafeHdc(), m_hObject);
    qv::MemoryDC from(dc.GetSafeHdc(), image.m_hObject);
    ::BitBlt(to, index * m_sizeButton.cx, 0, m_sizeButton.cx, m_sizeButton.cy, from, 0, 0, SRCCOPY);
}

#include "qvtest/gdi.h"

#include "win32/detail/bitmap_pixels.h"
#include "win32/detail/dc_object.h"
#include "win32/detail/icon_object.h"
#include "win32/gdi.h"

namespace qvtest {

void StartRecording(HDC hdc) { win32::detail::StartRecording(hdc); }
void StopRecording(HDC hdc) { win32::detail::StopRecording(hdc); }
std::vector<GdiRecord> Recording(HDC hdc) { return win32::detail::Recording(hdc); }

std::vector<GdiRecord> FindRecords(HDC hdc, std::string_view operation) {
    std::vector<GdiRecord> out;
    for (auto& r : Recording(hdc))
        if (r.operation == operation) out.push_back(r);
    return out;
}

namespace {

Image FromSurface(win32::detail::Surface* s) {
    Image img;
    if (!s) return img;
    img.width = s->Width();
    img.height = s->Height();
    img.pixels.reserve(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.pixels.push_back(win32::detail::ColorFromPixel(s->Get(x, y) & 0xFFFFFF));
    return img;
}

}  // namespace

Image CaptureDC(HDC hdc) {
    auto dc = win32::detail::GetDc(hdc);
    if (!dc) return {};
    if (dc->bitmapObject && dc->bitmapObject->Shadowed()) dc->bitmapObject->PullBits();
    return FromSurface(dc->surface.get());
}

Image CaptureBitmap(HBITMAP bitmap) {
    auto b = win32::detail::BitmapOf(bitmap);
    if (!b) return {};
    if (b->Shadowed()) b->PullBits();
    return FromSurface(b->surface.get());
}

COLORREF Canvas::Pixel(int x, int y) const {
    return win32::detail::ColorFromPixel(bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 0xFFFFFF);
}

Canvas CreateCanvas(int width, int height, COLORREF fill) {
    Canvas c;
    c.bitmap = win32::detail::CreateTopDownSection(nullptr, width, height, &c.bits);
    c.dc = CreateCompatibleDC(nullptr);
    SelectObject(c.dc, c.bitmap);
    c.width = width;
    c.height = height;
    for (int i = 0; i < width * height; ++i) c.bits[i] = win32::detail::PixelFromColor(fill);
    return c;
}

std::size_t LiveIcons() { return win32::detail::LiveIconCount(); }

void SetSysColor(int index, COLORREF color) { SetSysColors(1, &index, &color); }

HDC CreatePrinterDC(int width, int height) { return win32::detail::CreatePrinterDC(width, height); }

void SetDisplayBitsPerPixel(int bits) { win32::detail::SetDisplayBitsPerPixel(bits); }
void SetDisplayDpi(int dpi) { win32::detail::SetDisplayDpi(dpi); }

}  // namespace qvtest

// Device contexts: creation on surfaces and bitmaps, selection of objects and the drawing target.
#include "internal.h"
#include "win32/detail/screen_state.h"
#include "win32/device_context.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"

namespace win32::detail {

HBITMAP DefaultBitmap();

namespace {

void Adjust(HGDIOBJ h, int delta) {
    if (!h) return;
    if (auto o = GetGdiObject(h)) o->selectCount += delta;
}

DcState FreshState(bool memory) {
    DcState s;
    s.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    s.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    s.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (memory) s.bitmap = DefaultBitmap();
    return s;
}

HDC AddDc(std::shared_ptr<DcObject> dc) {
    auto o = std::make_shared<GdiObject>();
    o->type = dc->memory ? OBJ_MEMDC : OBJ_DC;
    o->payload = std::move(dc);
    return static_cast<HDC>(AddGdiObject(std::move(o)));
}

}  // namespace

// Every state, current or saved, holds its objects: they cannot be deleted meanwhile.
void RetainState(const DcState& s) {
    Adjust(s.pen, 1);
    Adjust(s.brush, 1);
    Adjust(s.font, 1);
    Adjust(s.palette, 1);
    Adjust(s.bitmap, 1);
}

void ReleaseState(const DcState& s) {
    Adjust(s.pen, -1);
    Adjust(s.brush, -1);
    Adjust(s.font, -1);
    Adjust(s.palette, -1);
    Adjust(s.bitmap, -1);
}

// Points a memory context at the surface of its selected bitmap.
void AttachBitmap(DcObject& dc) {
    dc.bitmapObject = BitmapOf(dc.state.bitmap);
    dc.surface = dc.bitmapObject ? dc.bitmapObject->surface : nullptr;
}

std::shared_ptr<DcObject> GetDc(HDC hdc) {
    auto o = GetGdiObject(hdc, OBJ_DC);
    if (!o) return nullptr;
    auto* dc = std::get_if<std::shared_ptr<DcObject>>(&o->payload);
    return dc ? *dc : nullptr;
}

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, std::optional<Region> deviceClip) {
    if (!surface) return nullptr;
    auto dc = std::make_shared<DcObject>();
    dc->surface = std::move(surface);
    dc->origin = origin;
    dc->deviceClip = std::move(deviceClip);
    dc->state = FreshState(false);
    RetainState(dc->state);
    return AddDc(std::move(dc));
}

HDC CreatePrinterDC(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0x8000 || height > 0x8000) return nullptr;
    auto page = std::make_shared<Surface>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) page->Set(x, y, 0xFFFFFF);  // a blank sheet
    HDC hdc = CreateSurfaceDC(std::move(page), POINT{0, 0}, std::nullopt);
    if (auto dc = GetDc(hdc)) {
        dc->printer = true;
        dc->printerPage = SIZE{width, height};
    }
    return hdc;
}

bool SetSurfaceDCGeometry(HDC hdc, POINT origin, std::optional<Region> deviceClip) {
    auto dc = GetDc(hdc);
    if (!dc || dc->memory) return false;
    dc->origin = origin;
    dc->deviceClip = std::move(deviceClip);
    return true;
}

bool ResetDcState(HDC hdc) {
    auto dc = GetDc(hdc);
    if (!dc) return false;
    for (auto& s : dc->saved) ReleaseState(s);
    dc->saved.clear();
    ReleaseState(dc->state);
    dc->state = FreshState(dc->memory);
    RetainState(dc->state);
    if (dc->memory) AttachBitmap(*dc);
    return true;
}

DcState* DcStateOf(HDC hdc) {
    auto dc = GetDc(hdc);
    // The table keeps the context alive until DeleteDC.
    return dc ? &dc->state : nullptr;
}

Region EffectiveClip(const DcObject& dc) {
    if (!dc.surface) return Region{};
    Region r = Region::FromRect(RECT{0, 0, dc.surface->Width(), dc.surface->Height()});
    if (dc.deviceClip) r = Region::Combine(r, *dc.deviceClip, RGN_AND);
    if (dc.state.clip) {
        Region c = *dc.state.clip;
        c.Offset(dc.origin.x, dc.origin.y);
        r = Region::Combine(r, c, RGN_AND);
    }
    return r;
}

DrawTarget::DrawTarget(HDC hdc, bool writes) : dc_(GetDc(hdc)), writes_(writes) {
    if (!dc_) return;
    surface_ = dc_->surface.get();
    if (!surface_) return;
    bitmap_ = dc_->memory ? dc_->bitmapObject : nullptr;
    if (bitmap_ && bitmap_->Shadowed()) bitmap_->PullBits();
    clip_ = EffectiveClip(*dc_);
    const DcState& s = dc_->state;
    dx_ = dc_->origin.x - s.windowOrg.x + s.viewportOrg.x;
    dy_ = dc_->origin.y - s.windowOrg.y + s.viewportOrg.y;
}

DrawTarget::~DrawTarget() {
    if (writes_ && bitmap_ && bitmap_->Shadowed()) bitmap_->PushBits();
}

DWORD DrawTarget::DevicePixel(COLORREF c) const {
    if ((c >> 24) == 0x01) {
        // A palette index into the selected palette.
        COLORREF resolved = 0;
        if (auto o = GetGdiObject(dc_->state.palette, OBJ_PAL)) {
            const auto& e = std::get<PaletteData>(o->payload).entries;
            std::size_t i = c & 0xFFFF;
            if (i < e.size()) resolved = RGB(e[i].peRed, e[i].peGreen, e[i].peBlue);
        }
        c = resolved;
    }
    DWORD p = PixelFromColor(c & 0x00FFFFFF);
    return surface_ && surface_->monochrome ? MonochromePixel(p) : p;
}

}  // namespace win32::detail

using namespace win32::detail;

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !GetDc(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_shared<DcObject>();
    dc->memory = true;
    // A memory context answers for the device it is compatible with.
    if (hdc) {
        auto device = GetDc(hdc);
        dc->printer = device->printer;
        dc->printerPage = device->printerPage;
    }
    dc->state = FreshState(true);
    RetainState(dc->state);
    AttachBitmap(*dc);
    return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    auto dc = GetDc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (auto& s : dc->saved) ReleaseState(s);
    ReleaseState(dc->state);
    dc->saved.clear();
    RemoveGdiObject(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = GetDc(hdc);
    auto o = GetGdiObject(object);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& s = dc->state;
    auto swap = [&](auto& slot) -> HGDIOBJ {
        using H = std::remove_reference_t<decltype(slot)>;
        HGDIOBJ previous = slot;
        Adjust(slot, -1);
        slot = static_cast<H>(object);
        Adjust(slot, 1);
        return previous;
    };
    switch (o->type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return swap(s.pen);
    case OBJ_BRUSH: return swap(s.brush);
    case OBJ_FONT: {
        HGDIOBJ previous = s.font ? static_cast<HGDIOBJ>(s.font) : nullptr;
        if (!previous) previous = GetStockObject(SYSTEM_FONT);
        Adjust(s.font, -1);
        s.font = static_cast<HFONT>(object);
        Adjust(s.font, 1);
        return previous;
    }
    case OBJ_BITMAP: {
        auto bmp = BitmapOf(static_cast<HBITMAP>(object));
        // Only memory contexts take bitmaps, and a bitmap is in one context at a time; the stock
        // 1 x 1 bitmap every new memory context starts with is in all of them.
        if (!dc->memory || !bmp) return nullptr;
        if (object == s.bitmap) return object;
        if (o->selectCount > 0 && !o->stock) return nullptr;
        HGDIOBJ previous = swap(s.bitmap);
        AttachBitmap(*dc);
        return previous;
    }
    case OBJ_REGION: {
        int type = SelectClipRgn(hdc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(type));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto dc = GetDc(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_PAL: return dc->state.palette;
    case OBJ_FONT: return dc->state.font ? static_cast<HGDIOBJ>(dc->state.font) : GetStockObject(SYSTEM_FONT);
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
    }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    auto dc = GetDc(hdc);
    if (!dc || !GetGdiObject(palette, OBJ_PAL)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HPALETTE previous = dc->state.palette;
    Adjust(previous, -1);
    // A fresh context holds the stock default palette.
    if (!previous) previous = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    dc->state.palette = palette;
    Adjust(palette, 1);
    return previous;
}

int SaveDC(HDC hdc) {
    auto dc = GetDc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    RetainState(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    auto dc = GetDc(hdc);
    if (!dc) return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // Negative levels count back from the latest save.
    int level = savedDC < 0 ? depth + 1 + savedDC : savedDC;
    if (savedDC == 0 || level < 1 || level > depth) return FALSE;
    ReleaseState(dc->state);
    dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
    for (int i = level; i < depth; ++i) ReleaseState(dc->saved[static_cast<std::size_t>(i)]);
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    if (dc->memory) AttachBitmap(*dc);
    return TRUE;
}

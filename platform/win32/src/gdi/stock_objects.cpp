// Stock objects, made on first use and never deleted.
#include <array>

#include "internal.h"
#include "win32/gdi_objects.h"

namespace win32::detail {

// The 1 x 1 monochrome bitmap a new memory context starts with.
HBITMAP DefaultBitmap();

namespace {

constexpr int kStockCount = 20;

struct StockState {
    std::array<HGDIOBJ, kStockCount> objects{};
    HBITMAP defaultBitmap = nullptr;
};

StockState& State() {
    static auto* s = new StockState;
    return *s;
}

std::shared_ptr<GdiObject> Stock(DWORD type) {
    auto o = std::make_shared<GdiObject>();
    o->type = type;
    o->stock = true;
    return o;
}

HGDIOBJ Brush(UINT style, COLORREF color) {
    auto o = Stock(OBJ_BRUSH);
    BrushData b;
    b.style = style;
    b.color = color;
    o->payload = b;
    return AddGdiObject(std::move(o));
}

HGDIOBJ Pen(int style, COLORREF color) {
    auto o = Stock(OBJ_PEN);
    PenData p;
    p.style = static_cast<UINT>(style);
    p.color = color;
    o->payload = p;
    return AddGdiObject(std::move(o));
}

// The 20 static colours of the default palette.
HGDIOBJ DefaultPalette() {
    static constexpr BYTE kColors[20][3] = {
        {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
        {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
        {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
        {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    auto o = Stock(OBJ_PAL);
    PaletteData p;
    for (auto& c : kColors) p.entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    o->payload = std::move(p);
    return AddGdiObject(std::move(o));
}

HGDIOBJ Make(int id) {
    switch (id) {
    case WHITE_BRUSH: return Brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return Brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return Brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return Brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return Brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return Brush(BS_NULL, 0);
    case WHITE_PEN: return Pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return Pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return Pen(PS_NULL, 0);
    case DEFAULT_PALETTE: return DefaultPalette();
    case DC_BRUSH: {
        auto o = Stock(OBJ_BRUSH);
        BrushData b;
        b.dcBrush = true;
        o->payload = b;
        return AddGdiObject(std::move(o));
    }
    case DC_PEN: {
        auto o = Stock(OBJ_PEN);
        PenData p;
        p.dcPen = true;
        o->payload = p;
        return AddGdiObject(std::move(o));
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
        auto font = CreateStockFontObject(id);
        if (!font) return nullptr;
        auto o = Stock(OBJ_FONT);
        o->payload = std::move(font);
        return AddGdiObject(std::move(o));
    }
    default: return nullptr;
    }
}

}  // namespace

void ResetStockObjects() { State() = StockState{}; }

HBITMAP DefaultBitmap() {
    auto& s = State();
    if (!s.defaultBitmap || !BitmapOf(s.defaultBitmap)) {
        auto b = std::make_shared<BitmapObject>();
        b->width = 1;
        b->height = 1;
        b->bitsPixel = 1;
        b->stride = 2;
        b->surface = std::make_shared<Surface>(1, 1);
        b->surface->monochrome = true;
        auto o = std::make_shared<GdiObject>();
        o->type = OBJ_BITMAP;
        o->stock = true;
        o->payload = std::move(b);
        s.defaultBitmap = static_cast<HBITMAP>(AddGdiObject(std::move(o)));
    }
    return s.defaultBitmap;
}

}  // namespace win32::detail

using namespace win32::detail;

HGDIOBJ GetStockObject(int id) {
    if (id < 0 || id >= kStockCount) return nullptr;
    HGDIOBJ& slot = State().objects[static_cast<std::size_t>(id)];
    if (!slot || !GetGdiObject(slot)) slot = Make(id);
    return slot;
}

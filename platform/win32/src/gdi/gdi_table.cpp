// The table of GDI objects and its reset.
#include <mutex>

#include "internal.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"

namespace win32::detail {

void ResetStockObjects();
void ResetSysColors();

namespace {

HandleTable<GdiObject>& Table() {
    static auto* table = [] {
        auto* t = new HandleTable<GdiObject>(HandleKind::Gdi);
        t->SetLimit(kDefaultGdiObjectLimit);
        return t;
    }();
    return *table;
}

void ResetGdi() {
    ResetStockObjects();
    Table().Clear();
    Table().SetLimit(kDefaultGdiObjectLimit);
    ResetSysColors();
}

ResetRegistration g_reset(reset_order::Graphics, &ResetGdi);

}  // namespace

HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object) {
    const bool stock = object->stock;
    std::uintptr_t value = Table().Add(std::move(object), stock);
    if (!value) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return MakeHandle<HGDIOBJ>(value);
}

void SetGdiObjectLimit(std::size_t limit) { Table().SetLimit(limit); }

std::shared_ptr<GdiObject> GetGdiObject(HGDIOBJ handle) { return Table().Get(HandleValue(handle)); }

std::shared_ptr<GdiObject> GetGdiObject(HGDIOBJ handle, DWORD type) {
    auto o = GetGdiObject(handle);
    if (!o) return nullptr;
    if (o->type == type) return o;
    // Extended pens and memory contexts answer for their plain kinds.
    if (type == OBJ_PEN && o->type == OBJ_EXTPEN) return o;
    if (type == OBJ_DC && o->type == OBJ_MEMDC) return o;
    return nullptr;
}

std::shared_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle) { return Table().Remove(HandleValue(handle)); }

std::size_t GdiObjectCount() { return Table().Size(); }

const PenData* PenOf(const GdiObject* o) { return o ? std::get_if<PenData>(&o->payload) : nullptr; }
const BrushData* BrushOf(const GdiObject* o) { return o ? std::get_if<BrushData>(&o->payload) : nullptr; }

std::shared_ptr<BitmapObject> BitmapOf(HBITMAP bitmap) {
    auto o = GetGdiObject(bitmap, OBJ_BITMAP);
    if (!o) return nullptr;
    auto* b = std::get_if<std::shared_ptr<BitmapObject>>(&o->payload);
    return b ? *b : nullptr;
}

Region* RegionOf(HRGN rgn) {
    auto o = GetGdiObject(rgn, OBJ_REGION);
    // The table keeps the object alive; the pointer is valid until the region is deleted.
    return o ? std::get_if<Region>(&o->payload) : nullptr;
}

HRGN CreateRegionHandle(Region r) {
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_REGION;
    o->payload = std::move(r);
    return static_cast<HRGN>(AddGdiObject(std::move(o)));
}

HBITMAP CreateBitmapHandle(std::shared_ptr<BitmapObject> bitmap) {
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_BITMAP;
    o->payload = std::move(bitmap);
    return static_cast<HBITMAP>(AddGdiObject(std::move(o)));
}

HFONT CreateFontHandle(std::shared_ptr<FontObject> font) {
    if (!font) return nullptr;
    auto o = std::make_shared<GdiObject>();
    o->type = OBJ_FONT;
    o->payload = std::move(font);
    return static_cast<HFONT>(AddGdiObject(std::move(o)));
}

std::shared_ptr<FontObject> FontOf(HFONT font) {
    auto o = GetGdiObject(font, OBJ_FONT);
    if (!o) return nullptr;
    auto* f = std::get_if<std::shared_ptr<FontObject>>(&o->payload);
    return f ? *f : nullptr;
}

}  // namespace win32::detail

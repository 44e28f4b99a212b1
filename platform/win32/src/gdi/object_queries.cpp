// Deleting objects and reading their descriptions.
#include <algorithm>
#include <cstring>

#include "internal.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"

using namespace win32::detail;

namespace {

int Copy(const void* data, int size, int bufferSize, LPVOID buffer) {
    if (!buffer) return size;
    int n = std::min(size, bufferSize);
    if (n <= 0) return 0;
    std::memcpy(buffer, data, static_cast<std::size_t>(n));
    return n;
}

int BitmapInfo(const BitmapObject& b, int size, LPVOID buffer) {
    BITMAP bm{};
    bm.bmWidth = b.width;
    bm.bmHeight = b.height;
    bm.bmWidthBytes = b.stride;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = b.bitsPixel;
    bm.bmBits = b.dib ? b.bits.get() : nullptr;
    if (b.dib && (size >= static_cast<int>(sizeof(DIBSECTION)) || !buffer)) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.width;
        ds.dsBmih.biHeight = b.topDown ? -b.height : b.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = b.bitsPixel;
        ds.dsBmih.biCompression = b.compression;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b.bitsSize);
        ds.dsBmih.biClrUsed = static_cast<DWORD>(b.colors.size());
        std::copy(std::begin(b.masks), std::end(b.masks), ds.dsBitfields);
        if (!buffer) return static_cast<int>(sizeof(DIBSECTION));
        return Copy(&ds, sizeof(ds), size, buffer);
    }
    return Copy(&bm, sizeof(bm), size, buffer);
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
    auto o = GetGdiObject(object);
    if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects stay; so does anything still selected into a device context.
    if (o->stock || o->selectCount > 0) return FALSE;
    RemoveGdiObject(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
    auto o = GetGdiObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return o->type;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    auto o = GetGdiObject(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (buffer && size <= 0) return 0;
    if (const PenData* p = std::get_if<PenData>(&o->payload)) {
        if (p->extended) {
            EXTLOGPEN e{};
            e.elpPenStyle = p->style;
            e.elpWidth = static_cast<DWORD>(p->width);
            e.elpBrushStyle = (p->style & PS_STYLE_MASK) == PS_NULL ? BS_NULL : BS_SOLID;
            e.elpColor = p->color;
            return Copy(&e, sizeof(e), size, buffer);
        }
        LOGPEN lp{};
        lp.lopnStyle = p->style;
        lp.lopnWidth.x = p->width;
        lp.lopnColor = p->color;
        return Copy(&lp, sizeof(lp), size, buffer);
    }
    if (const BrushData* b = std::get_if<BrushData>(&o->payload)) {
        LOGBRUSH lb{};
        lb.lbStyle = b->style;
        lb.lbColor = b->color;
        lb.lbHatch = static_cast<ULONG_PTR>(b->hatch);
        return Copy(&lb, sizeof(lb), size, buffer);
    }
    if (auto* bmp = std::get_if<std::shared_ptr<BitmapObject>>(&o->payload)) return BitmapInfo(**bmp, size, buffer);
    if (auto* pal = std::get_if<PaletteData>(&o->payload)) {
        WORD n = static_cast<WORD>(pal->entries.size());
        return Copy(&n, sizeof(n), size, buffer);
    }
    if (auto* font = std::get_if<std::shared_ptr<FontObject>>(&o->payload))
        return *font ? GetFontObjectInfo(**font, size, buffer) : 0;
    return 0;
}

// The objects behind GDI handles: one table for pens, brushes, bitmaps, regions, palettes,
// fonts and device contexts.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/region_data.h"
#include "win32/detail/surface.h"
#include "win32/gdi_types.h"

namespace win32::detail {

// The font area's object; this area only stores and selects it.
class FontObject;
// Made by the font area for the stock font ids (SYSTEM_FONT, DEFAULT_GUI_FONT, ...).
std::shared_ptr<FontObject> CreateStockFontObject(int id);
// GetObjectW of a font (a LOGFONTW), also made by the font area.
int GetFontObjectInfo(const FontObject& font, int size, void* buffer);

struct PenData {
    UINT style = PS_SOLID;  // the complete style, type and cap bits included
    int width = 0;
    COLORREF color = 0;
    bool extended = false;  // made by ExtCreatePen
    bool dcPen = false;     // the DC_PEN stock object: the colour comes from the DC
    int Kind() const { return static_cast<int>(style & PS_STYLE_MASK); }
};

struct BitmapObject;

struct BrushData {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    LONG hatch = 0;
    // Pattern brushes: a private copy of the pattern's pixels.
    std::shared_ptr<Surface> pattern;
    bool dcBrush = false;    // the DC_BRUSH stock object
    int sysColorIndex = -1;  // a system colour brush follows SetSysColors
};

// A bitmap: the 32-bit surface it is drawn on and, for DIB sections of other formats or
// layouts, the caller-visible bits that are converted to and from the surface.
struct BitmapObject {
    int width = 0;
    int height = 0;
    WORD bitsPixel = 32;
    bool dib = false;
    bool topDown = false;
    LONG stride = 0;  // bytes per row of the caller-visible bits (DIB) or of GetBitmapBits (DDB)
    std::vector<RGBQUAD> colors;
    DWORD masks[3] = {0, 0, 0};
    DWORD compression = BI_RGB;
    std::unique_ptr<BYTE[]> bits;  // DIB sections only
    std::size_t bitsSize = 0;
    std::shared_ptr<Surface> surface;
    SIZE dimension{0, 0};
    int selectedIn = 0;  // number of device contexts it is selected in (at most one)

    bool Monochrome() const { return !dib && bitsPixel == 1; }
    // Whether the surface is a copy of `bits` that must be kept in step.
    bool Shadowed() const { return dib && surface && !direct; }
    bool direct = true;
    // Converts the caller-visible bits into the surface, and back.
    void PullBits();
    void PushBits();
};

struct PaletteData {
    std::vector<PALETTEENTRY> entries;
};

struct DcObject;

struct GdiObject {
    DWORD type = 0;  // OBJ_*
    bool stock = false;
    int selectCount = 0;  // pens, brushes, fonts and palettes selected in device contexts
    std::variant<std::monostate, PenData, BrushData, std::shared_ptr<BitmapObject>, Region, PaletteData,
                 std::shared_ptr<FontObject>, std::shared_ptr<DcObject>>
        payload;
};

// Handles of the table. Add returns a handle value, or null with ERROR_NOT_ENOUGH_MEMORY
// when the process has its limit of objects (stock objects do not count); Get returns null
// for stale values.
HGDIOBJ AddGdiObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> GetGdiObject(HGDIOBJ handle);
std::shared_ptr<GdiObject> GetGdiObject(HGDIOBJ handle, DWORD type);
std::shared_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle);
std::size_t GdiObjectCount();
// The most GDI objects a process may hold at once (kDefaultGdiObjectLimit after a reset).
inline constexpr std::size_t kDefaultGdiObjectLimit = 65536;
void SetGdiObjectLimit(std::size_t limit);

// Typed payload access (null when the handle is not of that kind).
const PenData* PenOf(const GdiObject* o);
const BrushData* BrushOf(const GdiObject* o);
std::shared_ptr<BitmapObject> BitmapOf(HBITMAP bitmap);
Region* RegionOf(HRGN rgn);

HRGN CreateRegionHandle(Region r);
HBITMAP CreateBitmapHandle(std::shared_ptr<BitmapObject> bitmap);

// A font handle for the font area: OBJ_FONT with the font's object as payload.
HFONT CreateFontHandle(std::shared_ptr<FontObject> font);
std::shared_ptr<FontObject> FontOf(HFONT font);

}  // namespace win32::detail

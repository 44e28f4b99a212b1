// The system colours: the classic scheme of the original's 2000-era standard appearance.
//
//  index                         colour              index                          colour
//  COLOR_SCROLLBAR           212,208,200             COLOR_BTNFACE              212,208,200
//  COLOR_BACKGROUND           58,110,165             COLOR_BTNSHADOW            128,128,128
//  COLOR_ACTIVECAPTION        10, 36,106             COLOR_GRAYTEXT             128,128,128
//  COLOR_INACTIVECAPTION     128,128,128             COLOR_BTNTEXT                0,  0,  0
//  COLOR_MENU                212,208,200             COLOR_INACTIVECAPTIONTEXT  212,208,200
//  COLOR_WINDOW              255,255,255             COLOR_BTNHIGHLIGHT         255,255,255
//  COLOR_WINDOWFRAME           0,  0,  0             COLOR_3DDKSHADOW            64, 64, 64
//  COLOR_MENUTEXT              0,  0,  0             COLOR_3DLIGHT              212,208,200
//  COLOR_WINDOWTEXT            0,  0,  0             COLOR_INFOTEXT               0,  0,  0
//  COLOR_CAPTIONTEXT         255,255,255             COLOR_INFOBK               255,255,225
//  COLOR_ACTIVEBORDER        212,208,200             (25, unused)               181,181,181
//  COLOR_INACTIVEBORDER      212,208,200             COLOR_HOTLIGHT               0,  0,128
//  COLOR_APPWORKSPACE        128,128,128             COLOR_GRADIENTACTIVECAPTION 166,202,240
//  COLOR_HIGHLIGHT            10, 36,106             COLOR_GRADIENTINACTIVECAPTION 192,192,192
//  COLOR_HIGHLIGHTTEXT       255,255,255             COLOR_MENUHILIGHT           10, 36,106
//                                                    COLOR_MENUBAR              212,208,200
#include <array>

#include "internal.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"

namespace win32::detail {

namespace {

constexpr int kColorCount = 31;

constexpr std::array<COLORREF, kColorCount> kClassic = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200),
};

struct SysColorState {
    std::array<COLORREF, kColorCount> colors = kClassic;
    std::array<HBRUSH, kColorCount> brushes{};
};

SysColorState& State() {
    static auto* s = new SysColorState;
    return *s;
}

}  // namespace

void ResetSysColors() {
    State() = SysColorState{};
}

}  // namespace win32::detail

using namespace win32::detail;

DWORD GetSysColor(int index) {
    if (index < 0 || index >= kColorCount) return 0;
    return State().colors[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= kColorCount) return nullptr;
    auto& s = State();
    HBRUSH& slot = s.brushes[static_cast<std::size_t>(index)];
    if (!slot || !GetGdiObject(slot)) {
        auto o = std::make_shared<GdiObject>();
        o->type = OBJ_BRUSH;
        o->stock = true;
        BrushData b;
        b.color = s.colors[static_cast<std::size_t>(index)];
        b.sysColorIndex = index;
        o->payload = b;
        slot = static_cast<HBRUSH>(AddGdiObject(std::move(o)));
    }
    return slot;
}

BOOL SetSysColors(int count, const INT* indices, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indices || !colors))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& s = State();
    for (int i = 0; i < count; ++i) {
        int index = indices[i];
        if (index < 0 || index >= kColorCount) continue;
        s.colors[static_cast<std::size_t>(index)] = colors[i] & 0x00FFFFFF;
        // The system colour brushes follow their colours.
        if (auto o = GetGdiObject(s.brushes[static_cast<std::size_t>(index)]))
            if (auto* b = std::get_if<BrushData>(&o->payload)) b->color = colors[i] & 0x00FFFFFF;
    }
    return TRUE;
}

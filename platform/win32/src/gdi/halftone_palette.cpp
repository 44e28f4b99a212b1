#include <vector>

#include "win32/device_context.h"
#include "win32/gdi_objects.h"

HPALETTE CreateHalftonePalette(HDC hdc) {
    // Any valid context will do; a stale one reports no technology.
    if (!hdc || GetDeviceCaps(hdc, TECHNOLOGY) == 0) return nullptr;
    constexpr int kEntries = 256;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = kEntries;
    int n = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette->palPalEntry[n++] = PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                                         static_cast<BYTE>(b * 51), 0};
    // Forty greys between black and white, none of them one of the cube's own.
    for (int i = 1; i <= 40 && n < kEntries; ++i) {
        const auto v = static_cast<BYTE>(i * 255 / 41);
        palette->palPalEntry[n++] = PALETTEENTRY{v, v, v, 0};
    }
    return CreatePalette(palette);
}

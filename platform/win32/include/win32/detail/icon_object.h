// The object behind an HICON or HCURSOR: colour pixels, an AND mask and a hot spot.
//
// Drawing code reads it through GetIconObject; code that makes icons from bitmaps or
// image lists stores new ones with CreateIconHandle.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct IconObject {
    int width = 0;
    int height = 0;
    // Top-down rows of 0xAARRGGBB pixels (the byte order of a 32-bit DIB).
    std::vector<DWORD> pixels;
    // One entry per pixel, top-down: 1 where the AND mask keeps the screen, 0 where the
    // colour pixel is drawn.
    std::vector<BYTE> mask;
    // True when the colour pixels carry a real alpha channel (a 32-bit image with any
    // nonzero alpha); otherwise alpha is 0xFF and the mask decides transparency.
    bool hasAlpha = false;
    bool isIcon = true;
    POINT hotSpot{0, 0};
    // Shared icons (LR_SHARED, LoadIconW, LoadCursorW, the system's) outlive DestroyIcon.
    bool shared = false;
    // The module a shared icon was loaded from (null for the system's and unshared ones).
    HMODULE owner = nullptr;

    DWORD Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool MaskBit(int x, int y) const { return mask[static_cast<std::size_t>(y) * width + x] != 0; }
    // A blank image: black colour pixels and a mask that keeps everything.
    static IconObject Blank(int width, int height, bool isIcon);
};

// The object of a live icon or cursor handle; null otherwise.
std::shared_ptr<const IconObject> GetIconObject(HICON icon);
// Stores an icon or cursor and returns its new handle.
HICON CreateIconHandle(IconObject icon);
// Icons and cursors alive, for tests that check what is destroyed.
std::size_t LiveIconCount();

// Sizes the system uses when asked for its default size (SM_CXICON and friends).
inline constexpr int kDefaultIconSize = 32;
inline constexpr int kDefaultSmallIconSize = 16;
inline constexpr int kDefaultCursorSize = 32;

// Destroys the shared icons loaded from a module (when the module goes away).
void ReleaseSharedIcons(HMODULE module);

}  // namespace win32::detail

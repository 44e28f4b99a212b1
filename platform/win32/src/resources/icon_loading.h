// Reading icon and cursor resources: group directories, DIB images and the shared cache.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "win32/detail/icon_object.h"
#include "win32/detail/resource_image.h"

namespace win32::detail {

struct IconDirEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    WORD id = 0;
};

// The images a group resource lists; empty when the group is malformed.
std::vector<IconDirEntry> ReadIconDirectory(std::span<const BYTE> group, bool icon);
// The index of the image that best fits: the size closest to the request without exceeding
// it (the smallest when all do), then the display's colour depth, else the deepest below it,
// else the shallowest. -1 for an empty list.
int ChooseIconImage(const std::vector<IconDirEntry>& images, int cx, int cy, int displayBits);

// An icon or cursor image (cursors start with the hot spot) at its own size.
std::optional<IconObject> DecodeIconImage(std::span<const BYTE> bits, bool icon);
// Nearest-neighbour resampling of colour and mask (and of a cursor's hot spot).
IconObject ScaleIcon(const IconObject& source, int cx, int cy);
// Black and white by brightness, as LR_MONOCHROME asks.
void MakeMonochrome(IconObject& icon);
// The system's own icons (IDI_*) and cursors (IDC_*), drawn in code; empty for other ids.
std::optional<IconObject> SystemImage(WORD id, bool icon, int cx, int cy);

inline constexpr int kMaxIconSide = 2048;
inline constexpr int kDisplayBits = 32;

// Shared icons, found again by module, kind, name and requested size.
struct SharedIconKey {
    std::uintptr_t module = 0;
    bool icon = true;
    ResourceId name;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    auto operator<=>(const SharedIconKey&) const = default;
    bool operator==(const SharedIconKey&) const = default;
};
HICON FindSharedIcon(const SharedIconKey& key);
// Stores the icon as shared, unless another thread stored one first; returns the one kept.
HICON AddSharedIcon(const SharedIconKey& key, IconObject icon);

}  // namespace win32::detail

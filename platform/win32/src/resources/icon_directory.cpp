// Icon and cursor group directories and the choice of the image that fits best.
#include <cstdlib>
#include <limits>

#include "icon_loading.h"
#include "win32/error_codes.h"
#include "win32/icons.h"

namespace win32::detail {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 14;

WORD Word(std::span<const BYTE> b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

// Colour depth from the bit count, or from the colour count when the bit count is left 0.
int DepthOf(int planes, int bitCount, int colorCount) {
    if (bitCount > 0) return bitCount * (planes > 0 ? planes : 1);
    if (colorCount == 2) return 1;
    if (colorCount == 16) return 4;
    return 8;
}

// How far an image is from the request; images that exceed it come after all that do not.
long long SizeDistance(const IconDirEntry& e, int cx, int cy) {
    const long long dx = e.width - cx, dy = e.height - cy;
    const bool exceeds = dx > 0 || dy > 0;
    const long long distance = std::llabs(dx) + std::llabs(dy);
    return exceeds ? (1LL << 40) + distance : distance;
}

// Exact depth first, then the deepest below the display's, then the shallowest.
long long DepthRank(int bits, int displayBits) {
    if (bits == displayBits) return 0;
    if (bits < displayBits) return 1000 - bits;
    return 2000 + bits;
}

}  // namespace

std::vector<IconDirEntry> ReadIconDirectory(std::span<const BYTE> group, bool icon) {
    if (group.size() < kHeaderSize) return {};
    if (Word(group, 0) != 0 || Word(group, 2) != (icon ? 1 : 2)) return {};
    const std::size_t count = Word(group, 4);
    if ((group.size() - kHeaderSize) / kEntrySize < count) return {};
    std::vector<IconDirEntry> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        IconDirEntry e;
        const int planes = Word(group, at + 4);
        const int bitCount = Word(group, at + 6);
        if (icon) {
            e.width = group[at] ? group[at] : 256;
            e.height = group[at + 1] ? group[at + 1] : 256;
            e.bitCount = DepthOf(planes, bitCount, group[at + 2]);
        } else {
            e.width = Word(group, at);
            e.height = Word(group, at + 2) / 2;  // colour and mask are counted
            e.bitCount = DepthOf(planes, bitCount, 0);
        }
        e.id = Word(group, at + 12);
        out.push_back(e);
    }
    return out;
}

int ChooseIconImage(const std::vector<IconDirEntry>& images, int cx, int cy, int displayBits) {
    int best = -1;
    long long bestSize = std::numeric_limits<long long>::max();
    long long bestDepth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const long long size = SizeDistance(images[i], cx, cy);
        const long long depth = DepthRank(images[i].bitCount, displayBits);
        if (size < bestSize || (size == bestSize && depth < bestDepth)) {
            best = static_cast<int>(i);
            bestSize = size;
            bestDepth = depth;
        }
    }
    return best;
}

}  // namespace win32::detail

using namespace win32::detail;

int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cxDesired, int cyDesired, UINT flags) {
    if (!directory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The group's own count gives its length: the caller vouches for the data, as with
    // the original.
    const std::size_t count = static_cast<std::size_t>(directory[4] | (directory[5] << 8));
    std::span<const BYTE> group(directory, kHeaderSize + count * kEntrySize);
    const auto images = ReadIconDirectory(group, icon != FALSE);
    const int systemSize = icon ? kDefaultIconSize : kDefaultCursorSize;
    const int cx = cxDesired > 0 ? cxDesired : systemSize;
    const int cy = cyDesired > 0 ? cyDesired : systemSize;
    const int chosen = ChooseIconImage(images, cx, cy, (flags & LR_MONOCHROME) ? 1 : kDisplayBits);
    if (chosen < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return 0;
    }
    return images[static_cast<std::size_t>(chosen)].id;
}

int LookupIconIdFromDirectory(PBYTE directory, BOOL icon) {
    return LookupIconIdFromDirectoryEx(directory, icon, 0, 0, LR_DEFAULTCOLOR);
}

// Reading packed DIBs (bitmap resources) and bitmap files: core, 40-byte,
// V4 and V5 headers, every depth, BI_RGB, BI_BITFIELDS and the run-length encodings.
// Every size, offset, colour count and run is checked against the block in 64-bit
// arithmetic; a block that does not hold what its header promises is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "dib_format.h"

namespace win32::detail {

struct ReadDib {
    // Uncompressed rows in the order of the header (bottom-up unless top-down); colours as
    // surface pixels. Run-length images come out as BI_RGB rows of their depth.
    DibFormat format;
    // An aligned BITMAPINFO equivalent to the source: a 40-byte header (BI_RGB or
    // BI_BITFIELDS), the three masks for bit fields, and room for a full 256-entry table.
    std::vector<DWORD> info;
    std::vector<BYTE> decoded;      // the rows when they had to be decoded
    std::span<const BYTE> source;   // the rows in the block otherwise

    std::span<const BYTE> Rows() const { return decoded.empty() ? source : std::span<const BYTE>(decoded); }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
    RGBQUAD* ColorTable() { return Info()->bmiColors; }
};

// A packed DIB: header, masks, colour table, rows. The result views `block` when it need
// not decode, so `block` must outlive it.
std::optional<ReadDib> ReadPackedDib(std::span<const BYTE> block);
// A bitmap file: BITMAPFILEHEADER, then a packed DIB whose rows start at bfOffBits.
std::optional<ReadDib> ReadBitmapFile(std::span<const BYTE> file);

// The largest side a DIB may have, and the most pixels a run-length image may describe
// (its data need not cover them, so its size is not bounded by the block).
inline constexpr LONG kMaxDibSide = 0x8000;
inline constexpr unsigned long long kMaxRunLengthPixels = 1ull << 24;

}  // namespace win32::detail

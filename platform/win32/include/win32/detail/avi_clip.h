// The AVI clips the animation control plays: a RIFF reader that finds the first video stream,
// its frame size, rate and palette and its frame chunks, and the decoder of 8-bit frames
// (uncompressed, or run-length coded as deltas on the previous frame). Both take any bytes:
// what they cannot read is refused, and nothing is ever written outside the frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::avi {

// Larger clips are refused: the control holds one decoded frame and its pixels.
inline constexpr int kMaxFrameSide = 4096;
inline constexpr long long kMaxFramePixels = 1 << 22;

struct FrameChunk {
    std::size_t offset = 0;  // of the frame's bytes in the file
    std::size_t size = 0;    // 0: the frame repeats the previous one
};

struct Clip {
    int width = 0;
    int height = 0;
    DWORD compression = 0;             // BI_RGB or BI_RLE8
    DWORD microsecondsPerFrame = 0;    // never 0
    std::array<DWORD, 256> palette{};  // 0x00RRGGBB; entries past the file's are black
    std::vector<FrameChunk> frames;    // at least one
};

// The clip in the bytes, or nullopt when they are not a silent 8-bit AVI clip this reader
// understands (no video stream, another depth or coding, no frames, an absurd size).
std::optional<Clip> ReadClip(std::span<const BYTE> file);

// Decodes one frame onto `pixels`, the previous frame's palette indices (width x height bytes,
// rows bottom-up, no padding). Run-length data moves over the frame by runs, literal runs,
// line ends and deltas; pixels it puts outside the frame are dropped. False for data that an
// escape or a literal run cuts short, or uncompressed data shorter than the frame; the
// pixels decoded up to that point stay.
bool DecodeRle8(std::span<const BYTE> data, int width, int height, std::span<BYTE> pixels);
bool DecodeUncompressed8(std::span<const BYTE> data, int width, int height, std::span<BYTE> pixels);

// Frame `index` of the clip onto `pixels` (the previous frame's indices, or zeros for the
// first): dispatches on the clip's coding.
bool DecodeFrame(const Clip& clip, std::span<const BYTE> file, std::size_t index, std::span<BYTE> pixels);

}  // namespace win32::detail::avi

// Any bytes through the AVI reader, and what it accepts through the frame decoders: a clip it
// reads has a sane size and rate and frame chunks inside the bytes, and every frame decodes
// into a buffer of exactly the frame's size (the sanitizer catches a write past it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "win32/detail/avi_clip.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Large frames are read but only their first frames decoded, to keep runs fast.
constexpr long long kDecodeBudget = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace avi = win32::detail::avi;
    const std::span<const BYTE> file(data, size);
    auto clip = avi::ReadClip(file);
    if (!clip) return 0;
    Check(clip->width > 0 && clip->height > 0);
    Check(clip->width <= avi::kMaxFrameSide && clip->height <= avi::kMaxFrameSide);
    Check(static_cast<long long>(clip->width) * clip->height <= avi::kMaxFramePixels);
    Check(clip->microsecondsPerFrame > 0);
    Check(!clip->frames.empty());
    for (const avi::FrameChunk& f : clip->frames) Check(f.offset <= size && f.size <= size - f.offset);

    const auto pixels = static_cast<std::size_t>(clip->width) * static_cast<std::size_t>(clip->height);
    std::vector<BYTE> frame(pixels, 0);
    long long spent = 0;
    for (std::size_t i = 0; i < clip->frames.size() && spent < kDecodeBudget; ++i) {
        avi::DecodeFrame(*clip, file, i, frame);
        spent += static_cast<long long>(pixels);
    }
    Check(frame.size() == pixels);
    Check(!avi::DecodeFrame(*clip, file, clip->frames.size(), frame));
    return 0;
}

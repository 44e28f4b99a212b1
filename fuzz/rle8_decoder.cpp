// Any bytes through the run-length frame decoder, onto a frame whose size the first two bytes
// choose: the decoder writes only inside its buffer (the sanitizer watches the buffer's exact
// size) and its result matches a reference that decodes onto a canvas larger than any code can
// reach and then cuts the frame out of it, so pixels beyond a row's end are dropped, never
// wrapped to the next row.
#include <algorithm>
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

struct Reference {
    bool ok = true;
    std::vector<BYTE> frame;
};

// Positions are unclipped; a pixel lands when it is inside the frame.
Reference Decode(std::span<const BYTE> in, int width, int height, BYTE fill) {
    Reference r;
    r.frame.assign(static_cast<std::size_t>(width) * height, fill);
    long long x = 0, y = 0;
    auto put = [&](BYTE v) {
        if (x >= 0 && x < width && y >= 0 && y < height) r.frame[static_cast<std::size_t>(y * width + x)] = v;
        ++x;
    };
    std::size_t i = 0;
    while (y < height && i < in.size()) {
        if (in.size() - i < 2) {
            r.ok = false;
            break;
        }
        const BYTE a = in[i], b = in[i + 1];
        i += 2;
        if (a) {
            for (int k = 0; k < a; ++k) put(b);
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (in.size() - i < 2) {
                r.ok = false;
                break;
            }
            x += in[i];
            y += in[i + 1];
            i += 2;
        } else {
            if (in.size() - i < b) {
                r.ok = false;
                break;
            }
            for (int k = 0; k < b; ++k) put(in[i + k]);
            i += std::min<std::size_t>(b + (b & 1), in.size() - i);
        }
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const BYTE fill = data[2];
    const std::span<const BYTE> in(data + 3, size - 3);

    std::vector<BYTE> frame(static_cast<std::size_t>(width) * height, fill);
    const bool ok = win32::detail::avi::DecodeRle8(in, width, height, frame);
    const Reference expected = Decode(in, width, height, fill);
    Check(ok == expected.ok);
    Check(frame == expected.frame);
    return 0;
}

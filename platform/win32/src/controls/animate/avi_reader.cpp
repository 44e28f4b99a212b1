// The RIFF reader of AVI clips. A RIFF file is a tree of chunks (a four-letter id, a 32-bit
// little-endian size, the data padded to an even length); LIST chunks hold a four-letter kind
// and further chunks. Every size is checked against what its parent really holds.
#include <algorithm>
#include <cstring>

#include "win32/detail/avi_clip.h"
#include "win32/gdi_types.h"

namespace win32::detail::avi {
namespace {

using Bytes = std::span<const BYTE>;

DWORD Le32(Bytes b, std::size_t at) {
    return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
           (static_cast<DWORD>(b[at + 3]) << 24);
}
WORD Le16(Bytes b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
bool IsId(Bytes b, std::size_t at, const char (&id)[5]) { return std::memcmp(b.data() + at, id, 4) == 0; }

struct Chunk {
    std::size_t start = 0;  // of the id, in the file
    Bytes data;             // after the size
    bool Is(const char (&id)[5]) const { return std::memcmp(id_, id, 4) == 0; }
    char id_[4]{};
};

// The chunks in `region` (which starts at file offset `base`), in order. In a cut file a list
// whose size runs past the region keeps what it holds, and a data chunk that does ends the
// walk: the chunks before it are whole.
template <class Visit>
void Walk(Bytes region, std::size_t base, Visit visit) {
    std::size_t at = 0;
    while (region.size() - at >= 8) {
        std::size_t size = Le32(region, at + 4);
        if (size > region.size() - at - 8) {
            if (!IsId(region, at, "LIST")) return;
            size = region.size() - at - 8;
        }
        Chunk c;
        c.start = base + at;
        std::memcpy(c.id_, region.data() + at, 4);
        c.data = region.subspan(at + 8, size);
        if (!visit(c)) return;
        at += 8 + size + (size & 1);
        if (at > region.size()) return;
    }
}

bool IsList(const Chunk& c, const char (&kind)[5]) {
    return c.Is("LIST") && c.data.size() >= 4 && IsId(c.data, 0, kind);
}

struct Stream {
    bool video = false;
    DWORD scale = 0, rate = 0;
    Bytes format;
};

Stream ReadStreamList(Bytes list) {
    Stream s;
    Walk(list, 0, [&](const Chunk& c) {
        if (c.Is("strh") && c.data.size() >= 28) {
            s.video = IsId(c.data, 0, "vids");
            s.scale = Le32(c.data, 20);
            s.rate = Le32(c.data, 24);
        } else if (c.Is("strf")) {
            s.format = c.data;
        }
        return true;
    });
    return s;
}

// The stream number of a frame chunk id such as "00dc" or "01db"; -1 for other chunks.
int FrameStream(const Chunk& c) {
    const char* id = c.id_;
    if (id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9') return -1;
    if (id[2] != 'd' || (id[3] != 'c' && id[3] != 'b')) return -1;
    return (id[0] - '0') * 10 + (id[1] - '0');
}

void CollectFrames(Bytes region, std::size_t base, int stream, std::vector<FrameChunk>& frames, int depth) {
    Walk(region, base, [&](const Chunk& c) {
        if (IsList(c, "rec ") && depth < 4) {
            CollectFrames(c.data.subspan(4), c.start + 12, stream, frames, depth + 1);
        } else if (FrameStream(c) == stream) {
            frames.push_back(FrameChunk{c.start + 8, c.data.size()});
        }
        return true;
    });
}

}  // namespace

std::optional<Clip> ReadClip(Bytes file) {
    if (file.size() < 12 || !IsId(file, 0, "RIFF") || !IsId(file, 8, "AVI ")) return std::nullopt;
    const std::size_t riffSize = std::min<std::size_t>(Le32(file, 4), file.size() - 8);
    if (riffSize < 4) return std::nullopt;
    const Bytes body = file.subspan(12, riffSize - 4);

    DWORD microseconds = 0;
    std::optional<Stream> video;
    int videoNumber = -1;
    std::optional<Chunk> movi;
    Walk(body, 12, [&](const Chunk& c) {
        if (IsList(c, "hdrl")) {
            int number = 0;
            Walk(c.data.subspan(4), c.start + 12, [&](const Chunk& h) {
                if (h.Is("avih") && h.data.size() >= 40) {
                    microseconds = Le32(h.data, 0);
                } else if (IsList(h, "strl")) {
                    Stream s = ReadStreamList(h.data.subspan(4));
                    if (s.video && !video) {
                        video = s;
                        videoNumber = number;
                    }
                    ++number;
                }
                return true;
            });
        } else if (IsList(c, "movi") && !movi) {
            movi = c;
        }
        return true;
    });
    if (!video || !movi || videoNumber > 99) return std::nullopt;

    // The stream's format: a bitmap information header and its colours.
    const Bytes format = video->format;
    if (format.size() < 40) return std::nullopt;
    const DWORD headerSize = Le32(format, 0);
    if (headerSize < 40 || headerSize > format.size()) return std::nullopt;
    const auto width = static_cast<LONG>(Le32(format, 4));
    const auto height = static_cast<LONG>(Le32(format, 8));
    const WORD bitCount = Le16(format, 14);
    const DWORD compression = Le32(format, 16);
    const DWORD colours = Le32(format, 32);
    if (bitCount != 8 || (compression != BI_RGB && compression != BI_RLE8)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return std::nullopt;
    if (static_cast<long long>(width) * height > kMaxFramePixels) return std::nullopt;

    Clip clip;
    clip.width = width;
    clip.height = height;
    clip.compression = compression;
    const std::size_t wanted = colours == 0 ? 256 : std::min<DWORD>(colours, 256);
    const std::size_t present = std::min(wanted, (format.size() - headerSize) / 4);
    for (std::size_t i = 0; i < present; ++i) {
        const std::size_t at = headerSize + 4 * i;
        clip.palette[i] =
            (static_cast<DWORD>(format[at + 2]) << 16) | (static_cast<DWORD>(format[at + 1]) << 8) | format[at];
    }

    // The rate: the main header's frame period, else the stream's rate and scale.
    if (microseconds == 0 && video->rate != 0 && video->scale != 0) {
        const unsigned long long us = 1000000ull * video->scale / video->rate;
        microseconds = static_cast<DWORD>(std::min<unsigned long long>(us, 0xFFFFFFFFull));
    }
    if (microseconds == 0) return std::nullopt;
    clip.microsecondsPerFrame = microseconds;

    CollectFrames(movi->data.subspan(4), movi->start + 12, videoNumber, clip.frames, 0);
    if (clip.frames.empty()) return std::nullopt;
    return clip;
}

bool DecodeFrame(const Clip& clip, Bytes file, std::size_t index, std::span<BYTE> pixels) {
    if (index >= clip.frames.size()) return false;
    const FrameChunk& f = clip.frames[index];
    if (f.offset > file.size() || f.size > file.size() - f.offset) return false;
    if (f.size == 0) return true;  // a dropped frame repeats the previous one
    const Bytes data = file.subspan(f.offset, f.size);
    return clip.compression == BI_RLE8 ? DecodeRle8(data, clip.width, clip.height, pixels)
                                       : DecodeUncompressed8(data, clip.width, clip.height, pixels);
}

}  // namespace win32::detail::avi

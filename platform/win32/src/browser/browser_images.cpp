// Images of pages: PNG through libpng's simplified reader, bitmap files and packed DIBs through
// the platform's own reader. Sizes are checked before any pixel memory is taken.
#include <png.h>

#include <algorithm>
#include <cstring>

#include "../gdi/dib_reader.h"
#include "win32/detail/browser_page.h"

namespace win32::detail {
namespace {

bool WithinBounds(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPageImageSide && height <= kMaxPageImageSide &&
           width * height <= kMaxPageImagePixels;
}

std::optional<PageImage> DecodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (!WithinBounds(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    PageImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // BGRA bytes are 0xAARRGGBB little-endian; premultiply for blending.
    for (DWORD& p : out.pixels) {
        DWORD a = p >> 24;
        if (a == 255) continue;
        auto mul = [a](DWORD c) { return (c * a + 127) / 255; };
        p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
    }
    return out;
}

std::optional<PageImage> FromDib(const std::optional<ReadDib>& dib) {
    if (!dib || !WithinBounds(dib->format.width, dib->format.height)) return std::nullopt;
    const DibFormat& f = dib->format;
    auto rows = dib->Rows();
    if (rows.size() < f.ImageSize()) return std::nullopt;
    PageImage out;
    out.width = static_cast<int>(f.width);
    out.height = static_cast<int>(f.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (LONG y = 0; y < f.height; ++y) {
        const BYTE* row = rows.data() + static_cast<std::size_t>(f.RowOfScan(y)) * static_cast<std::size_t>(f.stride);
        DWORD* dst = out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width);
        f.DecodeRow(row, dst, f.width);
        // Bitmaps are opaque.
        for (LONG x = 0; x < f.width; ++x) dst[x] = 0xFF000000u | (dst[x] & 0x00FFFFFFu);
    }
    return out;
}

}  // namespace

std::optional<PageImage> DecodePageImage(std::string_view bytes, std::string_view contentType) {
    auto block = std::span<const BYTE>(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0) return DecodePng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return FromDib(ReadBitmapFile(block));
    if (contentType == "image/x-dib") return FromDib(ReadPackedDib(block));
    return std::nullopt;
}

std::vector<int> FrameTrackSizes(std::string_view list, int total) {
    enum Kind { Pixels, Percent, Share };
    struct Track {
        Kind kind;
        long long value;
    };
    std::vector<Track> tracks;
    total = std::max(0, total);
    size_t at = 0;
    while (at <= list.size() && tracks.size() < 64) {
        size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(at, end - at);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        long long value = 0;
        bool digits = false;
        size_t i = 0;
        for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i) {
            digits = true;
            value = std::min<long long>(value * 10 + (item[i] - '0'), 1000000);
        }
        // A fraction is read but counts only for its whole part.
        if (i < item.size() && item[i] == '.')
            for (++i; i < item.size() && item[i] >= '0' && item[i] <= '9';) ++i;
        std::string_view unit = item.substr(i);
        if (!unit.empty() && unit.front() == '*') tracks.push_back({Share, digits ? value : 1});
        else if (!unit.empty() && unit.front() == '%') tracks.push_back({Percent, value});
        else tracks.push_back({Pixels, value});
        at = end + 1;
    }
    if (tracks.empty() || (tracks.size() == 1 && list.find_first_not_of(" \t") == std::string_view::npos))
        tracks.assign(1, {Share, 1});
    std::vector<long long> size(tracks.size(), 0);
    long long left = total;
    auto take = [&](Kind kind, auto want) {
        long long asked = 0;
        for (size_t k = 0; k < tracks.size(); ++k)
            if (tracks[k].kind == kind) asked += want(tracks[k]);
        for (size_t k = 0; k < tracks.size(); ++k) {
            if (tracks[k].kind != kind) continue;
            long long w = want(tracks[k]);
            size[k] = asked <= left ? w : (asked > 0 ? w * left / asked : 0);
        }
        long long used = 0;
        for (size_t k = 0; k < tracks.size(); ++k)
            if (tracks[k].kind == kind) used += size[k];
        left -= used;
    };
    take(Pixels, [](const Track& t) { return t.value; });
    take(Percent, [total](const Track& t) { return t.value * total / 100; });
    long long shares = 0;
    for (const Track& t : tracks)
        if (t.kind == Share) shares += t.value;
    if (shares > 0) {
        long long base = left;
        for (size_t k = 0; k < tracks.size(); ++k)
            if (tracks[k].kind == Share) size[k] = tracks[k].value * base / shares;
    } else if (left > 0) {
        // Nothing takes the rest: every track grows in proportion (evenly when all are empty).
        long long sum = 0;
        for (long long s : size) sum += s;
        for (size_t k = 0; k < size.size(); ++k)
            size[k] += sum > 0 ? size[k] * left / sum : left / static_cast<long long>(size.size());
    }
    // Rounding goes to the last track that may grow, so that the tracks fill the total.
    long long sum = 0;
    for (long long s : size) sum += s;
    size_t last = size.size() - 1;
    for (size_t k = size.size(); k-- > 0;) {
        if (tracks[k].kind == Share || shares == 0) {
            last = k;
            break;
        }
    }
    size[last] = std::max<long long>(0, size[last] + (total - sum));
    return std::vector<int>(size.begin(), size.end());
}

}  // namespace win32::detail

// Building bitmap and icon resources as bytes for the image tests: packed DIBs, 32-bit
// icon images and a minimal .res writer.
#pragma once

#include <functional>
#include <vector>

#include "win32/base_types.h"
#include "win32/gdi_types.h"

namespace imagetest {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutDword(Bytes& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}

// A bottom-up packed DIB; `value(x, y)` (y top-down) is a colour index for palettised
// depths, else a 0xAARRGGBB pixel.
inline Bytes Dib(int width, int height, int bpp, const std::vector<COLORREF>& palette,
                 const std::function<DWORD(int, int)>& value) {
    Bytes b;
    PutDword(b, 40);
    PutDword(b, static_cast<DWORD>(width));
    PutDword(b, static_cast<DWORD>(height));
    PutWord(b, 1);
    PutWord(b, static_cast<WORD>(bpp));
    PutDword(b, 0);  // BI_RGB
    PutDword(b, 0);
    PutDword(b, 0);
    PutDword(b, 0);
    PutDword(b, static_cast<DWORD>(palette.size()));
    PutDword(b, 0);
    for (COLORREF c : palette) {
        b.push_back(GetBValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetRValue(c));
        b.push_back(0);
    }
    const int stride = ((width * bpp + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const DWORD v = value(x, y);
            switch (bpp) {
                case 1: row[x / 8] = static_cast<BYTE>(row[x / 8] | ((v & 1) << (7 - x % 8))); break;
                case 4: row[x / 2] = static_cast<BYTE>(row[x / 2] | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
                case 8: row[x] = static_cast<BYTE>(v); break;
                case 24:
                    row[3 * x] = static_cast<BYTE>(v);
                    row[3 * x + 1] = static_cast<BYTE>(v >> 8);
                    row[3 * x + 2] = static_cast<BYTE>(v >> 16);
                    break;
                default:
                    for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<BYTE>(v >> (8 * i));
                    break;
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A 32-bit icon image (RT_ICON data): `colour(x, y)` is 0xAARRGGBB, `masked(x, y)` the AND bit.
inline Bytes IconBits(int size, const std::function<DWORD(int, int)>& colour,
                      const std::function<bool(int, int)>& masked) {
    Bytes b;
    PutDword(b, 40);
    PutDword(b, static_cast<DWORD>(size));
    PutDword(b, static_cast<DWORD>(size * 2));
    PutWord(b, 1);
    PutWord(b, 32);
    for (int i = 0; i < 6; ++i) PutDword(b, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) PutDword(b, colour(x, y));
    const int andStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(andStride), 0);
        for (int x = 0; x < size; ++x)
            if (masked(x, y)) row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A .res image of integer-named resources, starting with the empty entry.
class ResWriter {
public:
    ResWriter() { Add(0, 0, {}); }
    ResWriter& Add(WORD type, WORD name, const Bytes& data) {
        PutDword(bytes_, static_cast<DWORD>(data.size()));
        PutDword(bytes_, 32);  // header size
        PutWord(bytes_, 0xFFFF);
        PutWord(bytes_, type);
        PutWord(bytes_, 0xFFFF);
        PutWord(bytes_, name);
        PutDword(bytes_, 0);       // DataVersion
        PutWord(bytes_, 0x1030);   // MemoryFlags
        PutWord(bytes_, 0x0409);   // LanguageId
        PutDword(bytes_, 0);       // Version
        PutDword(bytes_, 0);       // Characteristics
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        while (bytes_.size() % 4) bytes_.push_back(0);
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace imagetest

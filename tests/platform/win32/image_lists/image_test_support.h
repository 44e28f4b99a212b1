// Building bitmap and icon resources as bytes for the image tests: packed DIBs, 32-bit
// icon images and a minimal .res writer.
#pragma once

#include <functional>
#include <vector>

#include "platform/win32/resources/dib_bytes.h"
#include "win32/base_types.h"
#include "win32/gdi_types.h"

namespace imagetest {

using dibtest::Bytes;
using dibtest::PutDword;
using dibtest::PutWord;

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
    const Bytes rows = dibtest::Rows(width, height, bpp, false, value);
    b.insert(b.end(), rows.begin(), rows.end());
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
    const Bytes xorRows = dibtest::Rows(size, size, 32, false, colour);
    const Bytes andRows = dibtest::Rows(size, size, 1, false, [&](int x, int y) { return masked(x, y) ? 1u : 0u; });
    b.insert(b.end(), xorRows.begin(), xorRows.end());
    b.insert(b.end(), andRows.begin(), andRows.end());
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

// Little-endian byte writers and DIB row packing shared by the bitmap, icon and resource
// builders of the tests.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "win32/base_types.h"

namespace dibtest {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutDword(Bytes& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}

// Rows in storage order (bottom-up unless `topDown`), each padded to four bytes: `value(x, y)`
// with y top-down is an index for palettised depths and the stored word for 16 and 32 bits,
// 0x00RRGGBB for 24.
inline Bytes Rows(int width, int height, int bpp, bool topDown, const std::function<DWORD(int, int)>& value) {
    Bytes out;
    const int stride = ((width * bpp + 31) / 32) * 4;
    for (int scan = 0; scan < height; ++scan) {
        const int y = topDown ? scan : height - 1 - scan;
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const DWORD v = value(x, y);
            switch (bpp) {
                case 1: row[x / 8] = static_cast<BYTE>(row[x / 8] | ((v & 1) << (7 - x % 8))); break;
                case 4: row[x / 2] = static_cast<BYTE>(row[x / 2] | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
                case 8: row[x] = static_cast<BYTE>(v); break;
                case 16:
                    row[2 * x] = static_cast<BYTE>(v);
                    row[2 * x + 1] = static_cast<BYTE>(v >> 8);
                    break;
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
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace dibtest

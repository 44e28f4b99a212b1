// Bitmap (and icon) resources for tests: 24-bit DIBs drawn by a function, gathered into a .res
// image with integer or string names and set as the executable's resources.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qvtest/modules.h"
#include "win32/base_types.h"

namespace testres {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutDword(Bytes& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}

// A bottom-up 24-bit packed DIB; `colour(x, y)` (y top-down) is a COLORREF.
inline Bytes Dib24(int width, int height, const std::function<COLORREF(int, int)>& colour) {
    Bytes b;
    PutDword(b, 40);
    PutDword(b, static_cast<DWORD>(width));
    PutDword(b, static_cast<DWORD>(height));
    PutWord(b, 1);
    PutWord(b, 24);
    for (int i = 0; i < 6; ++i) PutDword(b, 0);
    const int stride = ((width * 24 + 31) / 32) * 4;
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            row[3 * x] = static_cast<BYTE>(c >> 16);
            row[3 * x + 1] = static_cast<BYTE>(c >> 8);
            row[3 * x + 2] = static_cast<BYTE>(c);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A 32 x 32 icon image (RT_ICON) of one 32-bit colour, opaque, and the RT_GROUP_ICON entry that
// names it.
inline Bytes IconImage(DWORD colour) {
    Bytes b;
    for (DWORD v : {40u, 32u, 64u}) PutDword(b, v);
    PutWord(b, 1);
    PutWord(b, 32);
    for (int i = 0; i < 6; ++i) PutDword(b, 0);
    for (int i = 0; i < 32 * 32; ++i) PutDword(b, colour);
    b.insert(b.end(), 4 * 32, 0);
    return b;
}
inline Bytes IconGroup(WORD imageId, DWORD imageBytes) {
    Bytes b;
    PutWord(b, 0);
    PutWord(b, 1);
    PutWord(b, 1);
    for (BYTE v : {BYTE{32}, BYTE{32}, BYTE{0}, BYTE{0}}) b.push_back(v);
    PutWord(b, 1);
    PutWord(b, 32);
    PutDword(b, imageBytes);
    PutWord(b, imageId);
    return b;
}

// RT_BITMAP resources named by number or by text, as the executable's resources. Keep the
// object alive while the resources are used.
class BitmapResources {
public:
    BitmapResources() { Entry(Bytes{0xFF, 0xFF, 0, 0}, Bytes{0xFF, 0xFF, 0, 0}, {}); }
    ~BitmapResources() { qvtest::SetHostResources(nullptr, 0); }
    BitmapResources(const BitmapResources&) = delete;
    BitmapResources& operator=(const BitmapResources&) = delete;

    BitmapResources& Add(WORD id, const Bytes& dib) { return Entry(Type(), Id(id), dib); }
    BitmapResources& Add(const std::u16string& name, const Bytes& dib) { return Entry(Type(), Name(name), dib); }
    // Any other resource type, by number (RT_ICON 3, RT_GROUP_ICON 14, ...).
    BitmapResources& AddOfType(WORD type, WORD id, const Bytes& data) { return Entry(Id(type), Id(id), data); }
    // Makes the resources visible (again, after additions).
    void Install() { qvtest::SetHostResources(bytes_.data(), bytes_.size()); }

private:
    static Bytes Type() { return Id(2); }
    static Bytes Id(WORD id) {
        Bytes b;
        PutWord(b, 0xFFFF);
        PutWord(b, id);
        return b;
    }
    static Bytes Name(const std::u16string& name) {
        Bytes b;
        for (char16_t c : name) PutWord(b, static_cast<WORD>(c));
        PutWord(b, 0);
        while (b.size() % 4) b.push_back(0);
        return b;
    }
    BitmapResources& Entry(const Bytes& type, const Bytes& name, const Bytes& data) {
        PutDword(bytes_, static_cast<DWORD>(data.size()));
        PutDword(bytes_, static_cast<DWORD>(8 + type.size() + name.size() + 16));
        bytes_.insert(bytes_.end(), type.begin(), type.end());
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        PutDword(bytes_, 0);      // DataVersion
        PutWord(bytes_, 0x1030);  // MemoryFlags
        PutWord(bytes_, 0x0409);  // LanguageId
        PutDword(bytes_, 0);      // Version
        PutDword(bytes_, 0);      // Characteristics
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        while (bytes_.size() % 4) bytes_.push_back(0);
        return *this;
    }
    Bytes bytes_;
};

}  // namespace testres

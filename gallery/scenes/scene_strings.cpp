#include "gallery/scenes/scene_strings.h"

#include <map>

#include "qvtest/modules.h"

namespace gallery {
namespace {

void PutWord(std::vector<BYTE>& b, WORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void PutDword(std::vector<BYTE>& b, DWORD v) {
    PutWord(b, static_cast<WORD>(v));
    PutWord(b, static_cast<WORD>(v >> 16));
}

// One entry of a compiled resource image (.res): header, then the data padded to 4 bytes.
void PutEntry(std::vector<BYTE>& image, WORD type, WORD name, const std::vector<BYTE>& data) {
    PutDword(image, static_cast<DWORD>(data.size()));
    PutDword(image, 32);  // header size
    PutWord(image, 0xFFFF), PutWord(image, type);
    PutWord(image, 0xFFFF), PutWord(image, name);
    PutDword(image, 0);      // data version
    PutWord(image, 0x1030);  // memory flags
    PutWord(image, 0x0409);  // language
    PutDword(image, 0), PutDword(image, 0);
    image.insert(image.end(), data.begin(), data.end());
    while (image.size() % 4) image.push_back(0);
}

constexpr WORD kStringType = 6;

}  // namespace

void UseSceneStrings(const std::vector<std::u16string>& texts) {
    // String blocks of sixteen: block n holds ids 16 (n - 1) to 16 n - 1.
    std::map<UINT, std::vector<std::u16string>> blocks;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const UINT id = kFirstSceneString + static_cast<UINT>(i);
        auto& block = blocks[id / 16 + 1];
        block.resize(16);
        block[id % 16] = texts[i];
    }
    static std::vector<BYTE> image;  // kept while the platform uses it
    image.clear();
    PutEntry(image, 0, 0, {});
    for (const auto& [name, strings] : blocks) {
        std::vector<BYTE> data;
        for (const std::u16string& s : strings) {
            PutWord(data, static_cast<WORD>(s.size()));
            for (char16_t c : s) PutWord(data, c);
        }
        PutEntry(image, kStringType, static_cast<WORD>(name), data);
    }
    qvtest::SetHostResources(image.data(), image.size());
}

}  // namespace gallery

#include "gallery/scenes/scene_bitmaps.h"

#include <cstring>

#include "qvtest/modules.h"

namespace gallery {
namespace {

void Put16(std::vector<BYTE>& b, unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Header(std::vector<BYTE>& b, unsigned dataSize, WORD type, WORD name) {
    Put32(b, dataSize);
    Put32(b, 32);
    Put16(b, 0xFFFF);
    Put16(b, type);
    Put16(b, 0xFFFF);
    Put16(b, name);
    Put32(b, 0);
    Put16(b, 0x1030);
    Put16(b, 0x0409);
    Put32(b, 0);
    Put32(b, 0);
}

}  // namespace

SceneBitmaps::SceneBitmaps() { Header(m_res, 0, 0, 0); }

SceneBitmaps::~SceneBitmaps() { qvtest::SetHostResources(nullptr, 0); }

SceneBitmaps& SceneBitmaps::Add(WORD id, const std::map<char, COLORREF>& palette,
                                std::initializer_list<const char*> rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(std::strlen(*rows.begin())) : 0;
    std::vector<BYTE> dib;
    Put32(dib, 40);
    Put32(dib, static_cast<unsigned>(width));
    Put32(dib, static_cast<unsigned>(height));
    Put16(dib, 1);
    Put16(dib, 24);
    for (int i = 0; i < 6; ++i) Put32(dib, 0);
    const std::size_t stride = static_cast<std::size_t>((width * 24 + 31) / 32) * 4;
    for (auto row = std::rbegin(rows); row != std::rend(rows); ++row) {
        std::vector<BYTE> line(stride, 0);
        for (int x = 0; x < width; ++x) {
            const auto found = palette.find((*row)[x]);
            const COLORREF c = found == palette.end() ? RGB(255, 0, 255) : found->second;
            line[3 * static_cast<std::size_t>(x)] = GetBValue(c);
            line[3 * static_cast<std::size_t>(x) + 1] = GetGValue(c);
            line[3 * static_cast<std::size_t>(x) + 2] = GetRValue(c);
        }
        dib.insert(dib.end(), line.begin(), line.end());
    }
    Header(m_res, static_cast<unsigned>(dib.size()), 2, id);
    m_res.insert(m_res.end(), dib.begin(), dib.end());
    while (m_res.size() % 4) m_res.push_back(0);
    return *this;
}

void SceneBitmaps::Install() { qvtest::SetHostResources(m_res.data(), m_res.size()); }

}  // namespace gallery

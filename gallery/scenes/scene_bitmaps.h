// Bitmap resources for scenes whose controls load bitmaps by resource id: pixel art in code,
// compiled into a resource image that becomes the executable's resources while it lives.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "win32/base_types.h"

namespace gallery {

class SceneBitmaps {
public:
    SceneBitmaps();
    ~SceneBitmaps();
    SceneBitmaps(const SceneBitmaps&) = delete;
    SceneBitmaps& operator=(const SceneBitmaps&) = delete;

    // A 24-bit bitmap: one string per row, each character a colour of `palette`.
    SceneBitmaps& Add(WORD id, const std::map<char, COLORREF>& palette, std::initializer_list<const char*> rows);
    // Makes the bitmaps loadable from the executable's module.
    void Install();

private:
    std::vector<BYTE> m_res;
};

}  // namespace gallery

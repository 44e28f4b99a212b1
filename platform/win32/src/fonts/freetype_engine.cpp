#include "freetype_engine.h"

#include <map>
#include <utility>

namespace win32::detail {

struct FreeTypeEngine::Faces {
    std::map<std::pair<std::string, int>, FT_Face> byFile;
};

FreeTypeEngine::FreeTypeEngine() : faces_(new Faces) {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FreeTypeEngine& FreeTypeEngine::Instance() {
    // Never destroyed: fonts held by static tables of other areas may die after it would.
    static auto* engine = new FreeTypeEngine;
    return *engine;
}

FT_Face FreeTypeEngine::Face(const std::string& path, int index) {
    if (library_ == nullptr || path.empty()) return nullptr;
    auto key = std::make_pair(path, index);
    auto found = faces_->byFile.find(key);
    if (found != faces_->byFile.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr) FT_Done_Face(face);
        face = nullptr;
    }
    // Failures are remembered too, so a bad file is not read again.
    faces_->byFile.emplace(std::move(key), face);
    return face;
}

}  // namespace win32::detail

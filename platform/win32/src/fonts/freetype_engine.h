// The process's FreeType library and its loaded faces. FreeType objects are not
// thread-safe, so every use of them holds Lock(). A face is loaded once per file and shared
// by every font made from it; each font keeps its own size object.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>

namespace win32::detail {

class FreeTypeEngine {
public:
    static FreeTypeEngine& Instance();
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }
    // The face of a file, loaded on first use; null when FreeType cannot read it. The
    // caller holds the lock.
    FT_Face Face(const std::string& path, int index);

private:
    FreeTypeEngine();
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    struct Faces;
    Faces* faces_;
};

}  // namespace win32::detail

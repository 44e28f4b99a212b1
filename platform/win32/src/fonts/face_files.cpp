// Finding font files through fontconfig. Each (families, style) question is asked once.
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

#include "win32/detail/font_engine.h"

namespace win32::detail {
namespace {

std::string PatternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// Our own fontconfig configuration: the system's font folders and no rules. The user's
// substitution rules cannot change which face a dialog gets, and no configuration files
// are parsed (fontconfig's parser leaks a little, which the leak checker reports).
FcConfig* Config() {
    static FcConfig* config = [] {
        FcConfig* c = FcConfigCreate();
        if (c == nullptr) return c;
        // The system's font caches, so the folders are not scanned (and no cache is written)
        // in every process.
        static const char kCaches[] = "<fontconfig><cachedir>/var/cache/fontconfig</cachedir></fontconfig>";
        FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kCaches), FcFalse);
        for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            FcConfigAppFontAddDir(c, reinterpret_cast<const FcChar8*>(dir));
        }
        return c;
    }();
    return config;
}

// fontconfig's best match for a family in a style; it substitutes freely, so the caller
// checks the family it got.
FaceFile MatchFamily(const std::string& family, bool bold, bool italic) {
    FaceFile result;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfig* config = Config();
    if (config == nullptr) {
        FcPatternDestroy(pattern);
        return result;
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &status);
    if (match != nullptr) {
        result.path = PatternString(match, FC_FILE);
        result.family = PatternString(match, FC_FAMILY);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
        int weight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
            result.bold = weight >= FC_WEIGHT_DEMIBOLD;
        }
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) {
            result.italic = slant != FC_SLANT_ROMAN;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

using CacheKey = std::tuple<std::vector<std::string>, bool, bool>;

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<CacheKey, FaceFile>& Cache() {
    static auto* cache = new std::map<CacheKey, FaceFile>;  // never destroyed: fonts outlive statics
    return *cache;
}

FaceFile Lookup(const std::vector<std::string>& families, bool bold, bool italic) {
    for (const std::string& family : families) {
        FaceFile file = MatchFamily(family, bold, italic);
        if (!file.path.empty() && file.family == family) return file;
    }
    return MatchFamily("sans-serif", bold, italic);
}

}  // namespace

FaceFile FindFaceFile(std::span<const std::string_view> families, bool bold, bool italic) {
    std::vector<std::string> names(families.begin(), families.end());
    std::lock_guard lock(CacheMutex());
    CacheKey key{names, bold, italic};
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;
    FaceFile file = Lookup(names, bold, italic);
    Cache().emplace(std::move(key), file);
    return file;
}

}  // namespace win32::detail

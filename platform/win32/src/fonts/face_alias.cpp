// The fixed table from the original's face names to the real families we ship with.
#include <array>

#include "win32/detail/font_engine.h"

namespace win32::detail {
namespace {

struct Alias {
    std::u16string_view name;
    FaceFamily family;
};

constexpr std::array kAliases{
    Alias{u"MS Sans Serif", FaceFamily::Sans},
    Alias{u"MS Shell Dlg", FaceFamily::Sans},
    Alias{u"MS Shell Dlg 2", FaceFamily::Sans},
    Alias{u"Microsoft Sans Serif", FaceFamily::Sans},
    Alias{u"Tahoma", FaceFamily::Sans},
    Alias{u"Arial", FaceFamily::Sans},
    Alias{u"Verdana", FaceFamily::Sans},
    Alias{u"Segoe UI", FaceFamily::Sans},
    Alias{u"System", FaceFamily::Sans},
    Alias{u"Courier New", FaceFamily::Mono},
    Alias{u"Courier", FaceFamily::Mono},
    Alias{u"Lucida Console", FaceFamily::Mono},
    Alias{u"Fixedsys", FaceFamily::Mono},
    Alias{u"Terminal", FaceFamily::Mono},
    Alias{u"Consolas", FaceFamily::Mono},
    Alias{u"Times New Roman", FaceFamily::Serif},
};

constexpr std::array<std::string_view, 2> kSans{"Liberation Sans", "DejaVu Sans"};
constexpr std::array<std::string_view, 2> kMono{"Liberation Mono", "DejaVu Sans Mono"};
constexpr std::array<std::string_view, 2> kSerif{"Liberation Serif", "DejaVu Serif"};

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Face names compare without regard to case, as the original's font mapper does.
bool SameFaceName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

// An empty or unknown name goes by the pitch and family bits, which default to sans.
FaceFamily ResolveFaceFamily(std::u16string_view faceName, BYTE pitchAndFamily) {
    for (const Alias& alias : kAliases) {
        if (SameFaceName(alias.name, faceName)) return alias.family;
    }
    const BYTE family = pitchAndFamily & 0xF0;
    if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH) return FaceFamily::Mono;
    if (family == FF_ROMAN) return FaceFamily::Serif;
    return FaceFamily::Sans;
}

std::span<const std::string_view> CandidateFamilies(FaceFamily family) {
    switch (family) {
        case FaceFamily::Mono: return kMono;
        case FaceFamily::Serif: return kSerif;
        case FaceFamily::Sans: break;
    }
    return kSans;
}

}  // namespace win32::detail

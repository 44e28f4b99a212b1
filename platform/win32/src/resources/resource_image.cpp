// Parsing and indexing of a .res resource image. Every read is bounds-checked; the first
// rule broken makes the whole image empty.
#include <array>
#include <cstring>

#include "win32/detail/resource_image.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

constexpr std::size_t kFixedTail = 16;  // DataVersion, MemoryFlags, LanguageId, Version, Characteristics
constexpr std::size_t kEmptyHeaderSize = 32;

constexpr std::size_t AlignUp4(std::size_t v) { return (v + 3) & ~static_cast<std::size_t>(3); }

class Reader {
public:
    explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}
    bool Word(std::size_t at, WORD& out) const {
        if (at > bytes_.size() || bytes_.size() - at < 2) return false;
        out = static_cast<WORD>(bytes_[at] | (bytes_[at + 1] << 8));
        return true;
    }
    bool Dword(std::size_t at, DWORD& out) const {
        WORD lo = 0, hi = 0;
        if (!Word(at, lo) || !Word(at + 2, hi)) return false;
        out = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
        return true;
    }

private:
    std::span<const BYTE> bytes_;
};

// A TYPE or NAME field of a header ending at `limit`: reads it at `at` and advances.
bool ReadId(const Reader& r, std::size_t& at, std::size_t limit, ResourceId& id, std::u16string& spelled) {
    WORD first = 0;
    if (at + 2 > limit || !r.Word(at, first)) return false;
    if (first == 0xFFFF) {
        WORD ordinal = 0;
        if (at + 4 > limit || !r.Word(at + 2, ordinal)) return false;
        id = ResourceId::Ordinal(ordinal);
        at += 4;
        return true;
    }
    spelled.clear();
    for (;;) {
        WORD c = 0;
        if (at + 2 > limit || !r.Word(at, c)) return false;
        at += 2;
        if (c == 0) break;
        spelled.push_back(static_cast<char16_t>(c));
    }
    if (spelled.empty()) return false;
    id = ResourceId::Text(spelled);
    return true;
}

bool IsEmptyEntry(const ResourceEntry& e, DWORD headerSize) {
    return headerSize == kEmptyHeaderSize && e.data.empty() && e.type == ResourceId::Ordinal(0) &&
           e.name == ResourceId::Ordinal(0);
}

}  // namespace

std::optional<ResourceId> ResourceId::FromParam(LPCWSTR p) {
    if (!p) return std::nullopt;
    if (IS_INTRESOURCE(p)) return Ordinal(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(p)));
    std::u16string_view s(p);
    if (s.empty()) return std::nullopt;
    if (s[0] == u'#') {
        // "#258" is the integer id 258.
        DWORD value = 0;
        if (s.size() == 1) return std::nullopt;
        for (char16_t c : s.substr(1)) {
            if (c < u'0' || c > u'9') return std::nullopt;
            value = value * 10 + static_cast<DWORD>(c - u'0');
            if (value > 0xFFFF) return std::nullopt;
        }
        if (value == 0) return std::nullopt;
        return Ordinal(static_cast<WORD>(value));
    }
    return Text(s);
}

ResourceImage::ResourceImage(std::span<const BYTE> image) {
    if (image.empty()) {
        valid_ = true;
        return;
    }
    std::span<const BYTE> view = image;
    if (reinterpret_cast<std::uintptr_t>(image.data()) % alignof(DWORD) != 0) {
        // Texts and structures inside are read in place by callers: keep them aligned.
        copy_.resize((image.size() + 3) / 4);
        std::memcpy(copy_.data(), image.data(), image.size());
        view = std::span<const BYTE>(reinterpret_cast<const BYTE*>(copy_.data()), image.size());
    }
    valid_ = Parse(view);
    if (!valid_) {
        entries_.clear();
        index_.clear();
        copy_.clear();
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& slot = index_[{entries_[i].type, entries_[i].name}];
        bool duplicate = false;
        for (std::size_t j : slot) duplicate |= entries_[j].language == entries_[i].language;
        if (!duplicate) slot.push_back(i);  // the first of identical entries wins
    }
    handles_.assign(entries_.size(), 0);
}

bool ResourceImage::Parse(std::span<const BYTE> image) {
    Reader r(image);
    std::size_t at = 0;
    bool first = true;
    while (at < image.size()) {
        DWORD dataSize = 0, headerSize = 0;
        if (!r.Dword(at, dataSize) || !r.Dword(at + 4, headerSize)) return false;
        if (headerSize % 4 != 0 || headerSize > image.size() - at) return false;
        const std::size_t headerEnd = at + headerSize;
        if (dataSize > image.size() - headerEnd) return false;

        ResourceEntry e;
        std::u16string typeText;
        std::size_t p = at + 8;
        if (!ReadId(r, p, headerEnd, e.type, typeText) || !ReadId(r, p, headerEnd, e.name, e.originalName))
            return false;
        p = AlignUp4(p);
        if (p + kFixedTail > headerEnd) return false;
        if (!r.Word(p + 4, e.memoryFlags) || !r.Word(p + 6, e.language)) return false;
        e.data = image.subspan(headerEnd, dataSize);
        if (e.name.IsOrdinal()) e.originalName.clear();

        if (first) {
            if (!IsEmptyEntry(e, headerSize)) return false;
            first = false;
        } else {
            // Only the leading empty entry may use the id 0.
            if (e.type == ResourceId::Ordinal(0) || e.name == ResourceId::Ordinal(0)) return false;
            entries_.push_back(std::move(e));
        }
        const std::size_t end = headerEnd + dataSize;
        // The padding after the last entry may be left out.
        at = end == image.size() ? end : AlignUp4(end);
        if (at > image.size()) return false;
    }
    return !first;
}

const ResourceEntry* ResourceImage::Find(const ResourceId& type, const ResourceId& name, WORD language) const {
    auto it = index_.find({type, name});
    if (it == index_.end() || it->second.empty()) return nullptr;
    const std::vector<std::size_t>& candidates = it->second;
    if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) language = kThreadUiLanguage;
    const std::array<WORD, 7> order = {
        language,
        MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL),
        MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT),
        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL),
    };
    for (WORD wanted : order)
        for (std::size_t i : candidates)
            if (entries_[i].language == wanted) return &entries_[i];
    return &entries_[candidates.front()];
}

bool ResourceImage::HasType(const ResourceId& type) const {
    for (const ResourceEntry& e : entries_)
        if (e.type == type) return true;
    return false;
}

std::uintptr_t& ResourceImage::HandleSlot(const ResourceEntry& e) const {
    return handles_[static_cast<std::size_t>(&e - entries_.data())];
}

}  // namespace win32::detail

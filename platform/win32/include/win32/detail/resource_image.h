// A compiled resource image in the .res format, parsed and indexed.
//
// The image is a sequence of DWORD-aligned entries, each a header (DataSize, HeaderSize,
// TYPE and NAME as 0xFFFF + ordinal or a NUL-terminated UTF-16 string, padding to a DWORD,
// DataVersion, MemoryFlags, LanguageId, Version, Characteristics) followed by the data,
// padded to a DWORD. The first entry is the empty 32-byte header. An image that breaks any
// rule of the format has no resources at all.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/name_fold.h"

namespace win32::detail {


// A resource type or name: an integer id or a case-folded string.
struct ResourceId {
    WORD ordinal = 0;     // nonzero for an integer id
    std::u16string text;  // folded, when not an integer id

    bool IsOrdinal() const { return ordinal != 0; }
    auto operator<=>(const ResourceId&) const = default;
    bool operator==(const ResourceId&) const = default;

    static ResourceId Ordinal(WORD id) { return ResourceId{id, {}}; }
    static ResourceId Text(std::u16string_view s) { return ResourceId{0, FoldName(s)}; }
    // From a caller's argument: MAKEINTRESOURCE value, "#123" or a name. Empty for null or "".
    static std::optional<ResourceId> FromParam(LPCWSTR p);
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::u16string originalName;  // the name as stored (for enumeration), when a string
    WORD language = 0;
    WORD memoryFlags = 0;
    std::span<const BYTE> data;
};

// The language a thread asks for when it names none (English, United States).
inline constexpr WORD kThreadUiLanguage = 0x0409;

class ResourceImage {
public:
    // Parses a copy-free view when the image is DWORD-aligned, else an aligned copy.
    explicit ResourceImage(std::span<const BYTE> image);
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    bool Valid() const { return valid_; }
    const std::vector<ResourceEntry>& Entries() const { return entries_; }

    // The entry of that type and name in the best language: the language itself, its
    // primary language, neutral, the user and system defaults, English, then any.
    // A neutral request (0) stands for the thread's language.
    const ResourceEntry* Find(const ResourceId& type, const ResourceId& name, WORD language) const;
    bool HasType(const ResourceId& type) const;

    // A stable per-entry slot for a handle value (used to hand out one HRSRC per entry).
    std::uintptr_t& HandleSlot(const ResourceEntry& e) const;
    std::mutex& HandleMutex() const { return handleMutex_; }

private:
    bool Parse(std::span<const BYTE> image);

    std::vector<DWORD> copy_;
    std::vector<ResourceEntry> entries_;
    std::map<std::pair<ResourceId, ResourceId>, std::vector<std::size_t>> index_;
    bool valid_ = false;
    mutable std::mutex handleMutex_;
    mutable std::vector<std::uintptr_t> handles_;
};

// The parsed image of a module, built on first use and kept with the module; null for an
// unknown handle. A null handle is the executable.
std::shared_ptr<const ResourceImage> ModuleResourceImage(HMODULE module);

}  // namespace win32::detail

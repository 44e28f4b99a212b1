// Resource handles (HRSRC): one per resource entry of a parsed image, kept in a table.
#pragma once

#include <memory>

#include "win32/detail/resource_image.h"

namespace win32::detail {

struct ResourceRef {
    std::shared_ptr<const ResourceImage> image;  // keeps the entry alive
    const ResourceEntry* entry = nullptr;
};

// The handle of an entry; the same handle each time the same entry is found.
HRSRC ResourceHandle(const std::shared_ptr<const ResourceImage>& image, const ResourceEntry& entry);
// The entry of a live handle; null otherwise.
std::shared_ptr<const ResourceRef> ResolveResource(HRSRC handle);

// Finds a resource by the documented rules and sets the last error when there is none.
std::shared_ptr<const ResourceRef> FindResourceRef(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

}  // namespace win32::detail

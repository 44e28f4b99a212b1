#include <sys/mman.h>

#include <map>
#include <mutex>

#include "win32/detail/named_objects.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/file_mapping.h"

namespace win32::detail {
namespace {

constexpr std::uint64_t kGranularity = 65536;

class MappingHandle : public KernelObject {
public:
    MappingHandle(std::shared_ptr<NamedObject> object, bool writable) : object(std::move(object)), writable(writable) {}
    const std::shared_ptr<NamedObject> object;
    const bool writable;
};

struct View {
    std::shared_ptr<NamedObject> object;  // keeps the block alive while the view is open
    std::size_t length;                    // whole pages
    bool writable;
};

struct Views {
    std::mutex mutex;
    std::map<std::uintptr_t, View> byBase;
};
Views& AllViews() {
    static auto* views = new Views;
    return *views;
}

// A platform reset closes the test's views along with its handles.
void ResetViews() {
    Views& views = AllViews();
    std::map<std::uintptr_t, View> gone;
    {
        std::lock_guard lock(views.mutex);
        gone.swap(views.byBase);
    }
    for (auto& [base, view] : gone) munmap(reinterpret_cast<void*>(base), view.length);
}
ResetRegistration g_reset(reset_order::Kernel, &ResetViews);

std::uint64_t PageRounded(std::uint64_t n) { return (n + kNamedPageSize - 1) / kNamedPageSize * kNamedPageSize; }

HANDLE Handle(const NamedObjectResult& r, bool writable) {
    if (!r.object) {
        SetLastError(r.error);
        return nullptr;
    }
    HANDLE h = AddKernelObject(std::make_shared<MappingHandle>(r.object, writable));
    if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect, DWORD dwMaximumSizeHigh,
                          DWORD dwMaximumSizeLow, LPCWSTR lpName) {
    if (hFile != INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const DWORD protection = flProtect & 0xFF;
    if (protection != PAGE_READWRITE && protection != PAGE_READONLY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::uint64_t size = (std::uint64_t{dwMaximumSizeHigh} << 32) | dwMaximumSizeLow;
    NamedObjectResult r = CreateNamedObject(lpName, NamedKind::Mapping, size);
    HANDLE h = Handle(r, protection == PAGE_READWRITE);
    if (!h) return nullptr;
    SetLastError(r.existed ? ERROR_ALREADY_EXISTS : 0);
    return h;
}

HANDLE OpenFileMappingW(DWORD dwDesiredAccess, BOOL, LPCWSTR lpName) {
    if (!lpName || !lpName[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Handle(OpenNamedObject(lpName, NamedKind::Mapping), (dwDesiredAccess & FILE_MAP_WRITE) != 0);
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
    auto mapping = GetKernelObject<MappingHandle>(hFileMappingObject);
    if (!mapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const bool write = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
    if (write && !mapping->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::uint64_t offset = (std::uint64_t{dwFileOffsetHigh} << 32) | dwFileOffsetLow;
    const std::uint64_t size = mapping->object->Size();
    if (offset % kGranularity != 0 || offset >= size ||
        (dwNumberOfBytesToMap != 0 && dwNumberOfBytesToMap > size - offset)) {
        SetLastError(offset % kGranularity != 0 ? ERROR_MAPPED_ALIGNMENT : ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::uint64_t bytes = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : size - offset;
    const std::size_t length = static_cast<std::size_t>(PageRounded(bytes));
    void* p = mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, mapping->object->Fd(),
                   static_cast<off_t>(kNamedDataOffset + offset));
    if (p == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Views& views = AllViews();
    std::lock_guard lock(views.mutex);
    views.byBase[reinterpret_cast<std::uintptr_t>(p)] = View{mapping->object, length, write};
    return p;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
    View gone;
    {
        Views& views = AllViews();
        std::lock_guard lock(views.mutex);
        auto it = views.byBase.find(reinterpret_cast<std::uintptr_t>(lpBaseAddress));
        if (it == views.byBase.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        gone = std::move(it->second);
        views.byBase.erase(it);
    }
    munmap(const_cast<void*>(lpBaseAddress), gone.length);
    return TRUE;
}

SIZE_T VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength) {
    if (!lpBuffer || dwLength < sizeof(MEMORY_BASIC_INFORMATION)) {
        SetLastError(ERROR_BAD_LENGTH);
        return 0;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(lpAddress);
    Views& views = AllViews();
    std::lock_guard lock(views.mutex);
    auto it = views.byBase.upper_bound(address);
    if (it == views.byBase.begin()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    --it;
    if (address >= it->first + it->second.length) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::uintptr_t page = address / kNamedPageSize * kNamedPageSize;
    const DWORD protect = it->second.writable ? PAGE_READWRITE : PAGE_READONLY;
    *lpBuffer = MEMORY_BASIC_INFORMATION{reinterpret_cast<PVOID>(page), reinterpret_cast<PVOID>(it->first), protect,
                                         it->first + it->second.length - page, MEM_COMMIT, protect, MEM_MAPPED};
    return sizeof(MEMORY_BASIC_INFORMATION);
}

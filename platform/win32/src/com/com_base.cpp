#include "win32/com_base.h"

#include <cstdlib>

namespace {
// The apartment of this thread: how many initialisations are open and in which model.
struct Apartment {
    ULONG count = 0;
    DWORD model = COINIT_APARTMENTTHREADED;
};
thread_local Apartment t_apartment;

constexpr DWORD kModelBits = COINIT_APARTMENTTHREADED;
}  // namespace

HRESULT CoInitializeEx(void*, DWORD coInit) {
    const DWORD model = coInit & kModelBits;
    if (t_apartment.count > 0) {
        if (t_apartment.model != model) return RPC_E_CHANGED_MODE;
        ++t_apartment.count;
        return S_FALSE;
    }
    t_apartment.model = model;
    t_apartment.count = 1;
    return S_OK;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
    if (t_apartment.count > 0) --t_apartment.count;
}

namespace win32::detail {
// For the functions that require COM on the calling thread.
bool ComInitializedOnThread() { return t_apartment.count > 0; }
}  // namespace win32::detail

void* CoTaskMemAlloc(SIZE_T size) { return std::malloc(size == 0 ? 1 : size); }

void* CoTaskMemRealloc(void* block, SIZE_T size) {
    if (size == 0 && block != nullptr) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size == 0 ? 1 : size);
}

void CoTaskMemFree(void* block) { std::free(block); }

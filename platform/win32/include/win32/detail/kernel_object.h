// The table of kernel objects. Every object that a kernel handle names (files, searches,
// events, mutexes, threads, mappings) derives from KernelObject and lives here, so that
// CloseHandle and DuplicateHandle work on all of them alike.
#pragma once

#include <memory>

#include "win32/base_types.h"
#include "win32/detail/handle_table.h"

namespace win32::detail {

class KernelObject {
public:
    KernelObject() = default;
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject() = default;
};

HandleTable<KernelObject>& KernelObjects();

// Stores the object and returns a new handle to it.
HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);

// The object of a live handle when it is a T, else null (the caller sets ERROR_INVALID_HANDLE).
template <typename T>
std::shared_ptr<T> GetKernelObject(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(KernelObjects().Get(HandleValue(handle)));
}

}  // namespace win32::detail

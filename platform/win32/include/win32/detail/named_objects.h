// Kernel objects that several processes share: each lives in a file of the user's runtime
// directory (only the user can enter it), inside a namespace folder. Every process holding the
// object keeps a shared lock on its file; a file that nobody locks belongs to an object that is
// gone (its last holder closed it or ended) and is made anew or removed. All decisions about a
// file are taken under one per-user guard lock, so two processes never both believe they made
// an object.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>

#include "win32/base_types.h"
#include "win32/detail/kernel_object.h"

namespace win32::detail {

// The namespace of this process's named objects: the environment's QV_KERNEL_NAMESPACE when it
// holds a plain name (so child processes share their parent's), else "session".
std::string KernelNamespace();
// Gives this process (and the processes it starts afterwards) a namespace of its own. Done once;
// later calls keep the first one.
void UsePrivateKernelNamespace();
// The folder of the namespace's objects (empty when the user's runtime folder is unsafe).
std::string KernelNamespaceDirectory();

enum class NamedKind : std::uint32_t { Mutex = 1, Mapping = 2 };

// The first page of every object's file.
struct NamedHeader {
    std::uint32_t magic;
    std::uint32_t kind;
    std::uint64_t size;      // a mapping's size as created
    pthread_mutex_t mutex;   // a mutex's lock: robust, recursive, shared between processes
};

inline constexpr std::size_t kNamedPageSize = 4096;
// A mapping's data starts after the header page.
inline constexpr std::size_t kNamedDataOffset = kNamedPageSize;

// This process's hold on one object. Every handle (and, for mappings, every view) keeps it alive.
class NamedObject {
public:
    ~NamedObject();
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;

    NamedKind Kind() const { return kind_; }
    int Fd() const { return fd_; }
    NamedHeader* Header() const { return header_; }
    std::uint64_t Size() const { return header_->size; }

    // Acquisitions of a mutex by this process's threads that are not yet released: while any is
    // open the header stays mapped, as the thread's list of held locks runs through it.
    std::int64_t held = 0;

private:
    friend struct NamedObjectAccess;
    NamedObject() = default;
    NamedKind kind_ = NamedKind::Mutex;
    int fd_ = -1;
    NamedHeader* header_ = nullptr;
    std::string path_;  // empty for an unnamed object
};

struct NamedObjectResult {
    std::shared_ptr<NamedObject> object;
    bool existed = false;
    DWORD error = 0;  // when object is null
};

// Makes the object or finds the one that bears the name (name null or empty: a new unnamed one).
// size is a mapping's size (ignored when it exists already). A new mutex is taken by the calling
// thread before any other process can see it when takeIfNew is set.
NamedObjectResult CreateNamedObject(LPCWSTR name, NamedKind kind, std::uint64_t size, bool takeIfNew = false);
// Finds a live object that bears the name; ERROR_FILE_NOT_FOUND when there is none.
NamedObjectResult OpenNamedObject(LPCWSTR name, NamedKind kind);

// Handles of objects that can be waited on.
class WaitableObject : public KernelObject {
public:
    // The result of WaitForSingleObject.
    virtual DWORD WaitFor(DWORD timeoutMs) = 0;
};

}  // namespace win32::detail

// The process's registry: the root trees, the open key handles and the lock that guards
// both. Every function here expects the caller to hold the lock.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "key_tree.h"
#include "win32/registry.h"

namespace win32::detail::registry {

std::recursive_mutex& RegistryMutex();
using Lock = std::lock_guard<std::recursive_mutex>;

struct Roots {
    std::shared_ptr<Key> localMachine;
    std::shared_ptr<Key> currentUser;
    std::shared_ptr<Key> users;
    std::shared_ptr<Key> currentConfig;
};

// The roots in the order they are written, with their names.
struct RootEntry {
    const char* name;
    std::shared_ptr<Key> Roots::*member;
};
const std::vector<RootEntry>& RootEntries();

Roots EmptyRoots();
Roots DefaultRoots();
Roots& CurrentRoots();
// Installs new roots; every key of the old ones is marked deleted.
void ReplaceRoots(Roots next);
// Drops every open handle.
void CloseAllHandles();

struct ResolvedKey {
    std::shared_ptr<Key> key;
    REGSAM access = 0;
    bool predefined = false;
};

// A predefined or opened key; ERROR_INVALID_HANDLE or ERROR_KEY_DELETED otherwise.
LONG Resolve(HKEY handle, ResolvedKey& out);
bool IsPredefined(HKEY handle);
HKEY AddHandle(std::shared_ptr<Key> key, REGSAM access);
LONG RemoveHandle(HKEY handle);

// The rights a handle opened with samDesired holds: generic rights mapped to key rights,
// the view flags dropped.
REGSAM GrantedAccess(REGSAM samDesired);
inline LONG RequireAccess(const ResolvedKey& key, REGSAM needed) {
    return (key.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A sub-key path split at its backslashes. A leading backslash gives ERROR_BAD_PATHNAME,
// as does an empty component inside; one trailing backslash is allowed. A component
// longer than the key name limit gives ERROR_INVALID_PARAMETER.
LONG SplitPath(LPCWSTR path, std::vector<std::u16string_view>& components);

std::u16string_view NameView(LPCWSTR name);  // null gives an empty name

// Walks existing keys; ERROR_FILE_NOT_FOUND when one is missing.
LONG FindPath(const std::shared_ptr<Key>& from, const std::vector<std::u16string_view>& components,
              std::shared_ptr<Key>& out);

}  // namespace win32::detail::registry

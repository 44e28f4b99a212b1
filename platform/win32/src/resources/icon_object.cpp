// The icon and cursor table, shared icons, and copying and destroying icons.
#include <map>
#include <mutex>

#include "icon_loading.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/icons.h"

namespace win32::detail {
namespace {

struct IconState {
    std::mutex mutex;  // guards `shared`; never held while calling other areas
    HandleTable<IconObject> table{HandleKind::Icon};
    std::map<SharedIconKey, std::uintptr_t> shared;
};

IconState& State() {
    static IconState* state = new IconState;
    return *state;
}

void ResetIcons() {
    IconState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.shared.clear();
    }
    s.table.Clear();
}

ResetRegistration g_reset(reset_order::UserTables, &ResetIcons);

}  // namespace

IconObject IconObject::Blank(int width, int height, bool isIcon) {
    IconObject o;
    o.width = width;
    o.height = height;
    o.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    o.mask.assign(static_cast<std::size_t>(width) * height, 1);
    o.isIcon = isIcon;
    o.hotSpot = isIcon ? POINT{width / 2, height / 2} : POINT{0, 0};
    return o;
}

std::shared_ptr<const IconObject> GetIconObject(HICON icon) { return State().table.Get(HandleValue(icon)); }

std::size_t LiveIconCount() { return State().table.Size(); }

HICON CreateIconHandle(IconObject icon) {
    return MakeHandle<HICON>(State().table.Add(std::make_shared<IconObject>(std::move(icon))));
}

HICON FindSharedIcon(const SharedIconKey& key) {
    IconState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.shared.find(key);
    if (it == s.shared.end() || !s.table.Contains(it->second)) return nullptr;
    return MakeHandle<HICON>(it->second);
}

HICON AddSharedIcon(const SharedIconKey& key, IconObject icon) {
    IconState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.shared.find(key);
    if (it != s.shared.end() && s.table.Contains(it->second)) return MakeHandle<HICON>(it->second);
    icon.shared = true;
    const std::uintptr_t value = s.table.Add(std::make_shared<IconObject>(std::move(icon)));
    s.shared[key] = value;
    return MakeHandle<HICON>(value);
}

void ReleaseSharedIcons(HMODULE module) {
    if (!module) return;
    IconState& s = State();
    std::vector<std::shared_ptr<IconObject>> dying;  // destroyed after the lock is released
    std::lock_guard lock(s.mutex);
    for (auto it = s.shared.begin(); it != s.shared.end();) {
        if (it->first.module == HandleValue(module)) {
            dying.push_back(s.table.Remove(it->second));
            it = s.shared.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace win32::detail

using namespace win32::detail;

HICON CopyIcon(HICON icon) {
    auto source = GetIconObject(icon);
    if (!source) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return nullptr;
    }
    IconObject copy = *source;
    copy.shared = false;
    copy.owner = nullptr;
    return CreateIconHandle(std::move(copy));
}

BOOL DestroyIcon(HICON icon) {
    IconState& s = State();
    auto object = s.table.Get(HandleValue(icon));
    if (!object) {
        SetLastError(ERROR_INVALID_CURSOR_HANDLE);
        return FALSE;
    }
    // Shared icons belong to the system (or their module) and outlive the call.
    if (!object->shared) s.table.Remove(HandleValue(icon));
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

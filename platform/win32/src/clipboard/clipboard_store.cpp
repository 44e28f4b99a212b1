// The clipboard's state and its reset.
#include "clipboard_store.h"

#include <algorithm>

#include "win32/detail/platform_state.h"
#include "win32/detail/window_registry.h"
#include "win32/gdi_objects.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"
#include "win32/process_thread.h"

namespace win32::detail::clipboard {
namespace {

void ResetClipboard() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Entries are freed without sending WM_DESTROYCLIPBOARD, so no window procedure runs during
    // the reset.
    ClearEntries(s);
    s.open = false;
    s.openWindow = nullptr;
    s.openThread = 0;
    s.owner = nullptr;
    s.sequence = 1;
}

ResetRegistration g_reset(reset_order::Windows, &ResetClipboard);

}  // namespace

Store& TheStore() {
    // Built on the first call, so code running during static initialization can use it whatever
    // the order of the source files.
    static Store store;
    return store;
}

bool OpenByCaller(Store& s) {
    if (s.open && s.openWindow && !FindWindowObject(s.openWindow)) {
        // A window destroyed while it had the clipboard open closed it.
        s.open = false;
        // openThread may keep its old value, since it is read only while open is true.
        s.openWindow = nullptr;
    }
    // The thread decides, not the window, so any code on the opening thread counts as the caller.
    return s.open && s.openThread == GetCurrentThreadId();
}

HWND LiveOwner(Store& s) {
    if (s.owner && !FindWindowObject(s.owner)) s.owner = nullptr;
    return s.owner;
}

Entry* FindEntry(Store& s, UINT format) {
    // Finds placed and synthesized entries alike. The pointer holds only until entries changes, so
    // callers keep the lock while using it.
    auto it = std::find_if(s.entries.begin(), s.entries.end(), [format](const Entry& e) { return e.format == format; });
    return it == s.entries.end() ? nullptr : &*it;
}

void FreeData(UINT format, HANDLE data) {
    if (!data) return;
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return;
    bool gdi = format == CF_BITMAP || format == CF_PALETTE || format == CF_DSPBITMAP ||
               (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
    // GDI handles are not global memory blocks, so each kind has to go to its own release
    // function.
    if (gdi)
        DeleteObject(reinterpret_cast<HGDIOBJ>(data));
    else
        GlobalFree(reinterpret_cast<HGLOBAL>(data));
}

void ClearEntries(Store& s) {
    for (const Entry& e : s.entries) FreeData(e.format, e.data);
    s.entries.clear();
}

void DropSynthesized(Store& s) {
    // The stable form keeps the placed entries in the order they are enumerated. A partition also
    // keeps the removed entries intact at the end, where remove_if would leave unspecified values
    // and their handles could not be freed.
    auto stale = std::stable_partition(s.entries.begin(), s.entries.end(), [](const Entry& e) { return !e.synthesized; });
    for (auto it = stale; it != s.entries.end(); ++it) FreeData(it->format, it->data);
    s.entries.erase(stale, s.entries.end());
}

}  // namespace win32::detail::clipboard

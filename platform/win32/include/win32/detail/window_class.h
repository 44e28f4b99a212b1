// A registered window class and the class registry.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"
#include "win32/user_types.h"

namespace win32::detail {

struct WindowClass {
    ATOM atom = 0;
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtraBytes = 0;  // as registered (GCL_CBCLSEXTRA may change the figure, not the storage)
    int wndExtraBytes = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // The menu name is an integer resource id or a string kept here.
    ULONG_PTR menuId = 0;
    std::u16string menuText;
    bool menuIsText = false;
    std::deque<std::u16string> retiredMenuTexts;  // earlier names handed out by SetClassLongPtrW
    std::vector<BYTE> extra;
    int windowCount = 0;
    bool system = false;

    LPCWSTR MenuName() const;
    void SetMenuName(LPCWSTR name);
    bool IsGlobal() const;
};

// The atom a class name or MAKEINTATOM value stands for; 0 when no class of that name was
// ever registered. Integer atoms ("#32770" or MAKEINTATOM) are returned as they are.
ATOM ResolveClassAtom(LPCWSTR nameOrAtom);

// The class a module sees under a name or atom: its own, then a global one, then a system
// class. Null when there is none. Caller holds the user lock.
std::shared_ptr<WindowClass> FindClass(LPCWSTR nameOrAtom, HINSTANCE instance);

// ---- the registry (caller holds the user lock) ----
// The atom of a class name, made on first registration; a fixed atom is used when given.
ATOM AddClassAtom(std::u16string_view name, ATOM fixedAtom);
// Enters a class; false when it clashes with one already registered.
bool AddClass(const std::shared_ptr<WindowClass>& windowClass);
// The class registered under an atom by exactly this module (system classes excluded).
std::shared_ptr<WindowClass> FindModuleClass(ATOM atom, HINSTANCE instance);
void RemoveClass(const std::shared_ptr<WindowClass>& windowClass);

// What a system class is registered with.
struct SystemClassInfo {
    LPCWSTR name;
    ATOM atom;  // the original's fixed atom for its classes (BUTTON is 0x0080), or 0
    UINT style;
    WNDPROC proc;
    int wndExtraBytes;
    HCURSOR cursor;
    HBRUSH background;
};

// Registers one system class; used by RegisterSystemClasses. Returns false on a clash.
bool RegisterSystemClass(const SystemClassInfo& info);

// Registers every system class. Runs on first use of the class registry and after a reset.
void RegisterSystemClasses();

// The system classes of the window manager itself.
inline constexpr ATOM kDesktopClassAtom = 0x8001;  // "#32769"
inline constexpr LPCWSTR kMessageClassName = u"Message";

}  // namespace win32::detail

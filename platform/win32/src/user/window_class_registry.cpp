// The class registry: class atoms by name and the registered classes.
#include <algorithm>
#include <utility>

#include "win32/detail/name_fold.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_class.h"
#include "win32/window_classes.h"

namespace win32::detail {
namespace {

// Atoms of string class names start where the original's string atoms start.
constexpr ATOM kFirstClassAtom = 0xC000;

struct ClassRegistry {
    std::vector<std::pair<std::u16string, ATOM>> atoms;  // folded name -> atom
    ATOM nextAtom = kFirstClassAtom;
    std::vector<std::shared_ptr<WindowClass>> classes;
    bool systemClassesRegistered = false;
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

// System classes are registered lazily, so static initialisation order does not matter.
void EnsureSystemClasses() {
    ClassRegistry& r = Registry();
    if (r.systemClassesRegistered) return;
    r.systemClassesRegistered = true;
    RegisterSystemClasses();
}

ATOM FindAtom(std::u16string_view name) {
    std::u16string folded = FoldName(name);
    for (const auto& [n, atom] : Registry().atoms)
        if (n == folded) return atom;
    return 0;
}

void ResetClasses() {
    UserLock lock;
    ClassRegistry fresh;
    std::swap(Registry(), fresh);
}

ResetRegistration g_reset(reset_order::UserTables, &ResetClasses);

}  // namespace

LPCWSTR WindowClass::MenuName() const {
    if (menuIsText) return menuText.c_str();
    return reinterpret_cast<LPCWSTR>(menuId);
}

void WindowClass::SetMenuName(LPCWSTR name) {
    if (name && !IS_INTRESOURCE(name)) {
        menuText = name;
        menuIsText = true;
        menuId = 0;
    } else {
        menuText.clear();
        menuIsText = false;
        menuId = reinterpret_cast<ULONG_PTR>(name);
    }
}

bool WindowClass::IsGlobal() const { return system || (style & CS_GLOBALCLASS) != 0; }

ATOM AddClassAtom(std::u16string_view name, ATOM fixedAtom) {
    UserLock lock;
    if (ATOM existing = FindAtom(name)) return existing;
    ClassRegistry& r = Registry();
    ATOM atom = fixedAtom;
    if (!atom) {
        if (r.nextAtom == 0) return 0;  // every string atom is taken
        atom = r.nextAtom;
        r.nextAtom = static_cast<ATOM>(r.nextAtom + 1);
    }
    r.atoms.emplace_back(FoldName(name), atom);
    return atom;
}

ATOM ResolveClassAtom(LPCWSTR nameOrAtom) {
    if (!nameOrAtom) return 0;
    if (IS_INTRESOURCE(nameOrAtom)) return LOWORD(reinterpret_cast<ULONG_PTR>(nameOrAtom));
    std::u16string_view name(nameOrAtom);
    if (ATOM integer = IntegerAtomFromName(name)) return integer;
    UserLock lock;
    EnsureSystemClasses();
    return FindAtom(name);
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR nameOrAtom, HINSTANCE instance) {
    ATOM atom = ResolveClassAtom(nameOrAtom);
    if (!atom) return nullptr;
    UserLock lock;
    EnsureSystemClasses();
    const auto& classes = Registry().classes;
    auto pick = [&](auto&& pred) -> std::shared_ptr<WindowClass> {
        for (const auto& c : classes)
            if (c->atom == atom && pred(*c)) return c;
        return nullptr;
    };
    if (auto c = pick([&](const WindowClass& c) { return !c.IsGlobal() && c.instance == instance; })) return c;
    if (auto c = pick([](const WindowClass& c) { return !c.system && c.IsGlobal(); })) return c;
    return pick([](const WindowClass& c) { return c.system; });
}

bool AddClass(const std::shared_ptr<WindowClass>& windowClass) {
    UserLock lock;
    EnsureSystemClasses();
    auto& classes = Registry().classes;
    for (const auto& c : classes) {
        if (c->atom != windowClass->atom) continue;
        // A module's own class may hide a system class of the same name.
        if (c->system != windowClass->system) continue;
        if (c->system || c->instance == windowClass->instance || (c->IsGlobal() && windowClass->IsGlobal()))
            return false;
    }
    classes.push_back(windowClass);
    return true;
}

std::shared_ptr<WindowClass> FindModuleClass(ATOM atom, HINSTANCE instance) {
    UserLock lock;
    for (const auto& c : Registry().classes)
        if (c->atom == atom && !c->system && c->instance == instance) return c;
    return nullptr;
}

void RemoveClass(const std::shared_ptr<WindowClass>& windowClass) {
    UserLock lock;
    auto& classes = Registry().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), windowClass), classes.end());
}

bool RegisterSystemClass(const SystemClassInfo& info) {
    UserLock lock;
    auto c = std::make_shared<WindowClass>();
    c->name = info.name;
    c->atom = AddClassAtom(c->name, info.atom ? info.atom : IntegerAtomFromName(c->name));
    c->style = info.style;
    c->proc = info.proc;
    c->wndExtraBytes = info.wndExtraBytes;
    c->cursor = info.cursor;
    c->background = info.background;
    c->system = true;
    return c->atom != 0 && AddClass(c);
}

}  // namespace win32::detail

#include "win32/shell_icons.h"

#include <vector>

#include "win32/files.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

struct GroupWalk {
    UINT wanted;
    UINT seen = 0;
    LPWSTR found = nullptr;
    std::vector<WCHAR> name;
};

BOOL CountOrPick(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* walk = reinterpret_cast<GroupWalk*>(param);
    if (walk->seen++ != walk->wanted) return TRUE;
    // The name is only valid during the call: keep a copy.
    if (IS_INTRESOURCE(name)) {
        walk->found = name;
    } else {
        for (LPCWSTR p = name; *p; ++p) walk->name.push_back(*p);
        walk->name.push_back(0);
        walk->found = walk->name.data();
    }
    return FALSE;
}

}  // namespace

HICON ExtractIconW(HINSTANCE, LPCWSTR pszExeFileName, UINT nIconIndex) {
    if (!pszExeFileName || !*pszExeFileName) return nullptr;
    HMODULE module = GetModuleHandleW(pszExeFileName);
    if (!module) {
        // A file that exists but is not a module has no icons to give.
        const DWORD attributes = GetFileAttributesW(pszExeFileName);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return reinterpret_cast<HICON>(static_cast<UINT_PTR>(1));
        return nullptr;
    }
    const int index = static_cast<int>(nIconIndex);
    LPCWSTR name = nullptr;
    GroupWalk walk{index >= 0 ? nIconIndex : 0xFFFFFFFFu};
    if (index == -1) {
        EnumResourceNamesW(module, RT_GROUP_ICON, &CountOrPick, reinterpret_cast<LONG_PTR>(&walk));
        return reinterpret_cast<HICON>(static_cast<UINT_PTR>(walk.seen));
    }
    if (index < 0) {
        name = MAKEINTRESOURCEW(static_cast<WORD>(-index));
    } else {
        EnumResourceNamesW(module, RT_GROUP_ICON, &CountOrPick, reinterpret_cast<LONG_PTR>(&walk));
        name = walk.found;
    }
    if (!name) return nullptr;
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
}

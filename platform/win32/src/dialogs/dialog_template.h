// The dialog-template reader: DLGTEMPLATE and DLGTEMPLATEEX, every field checked against the
// block's size, so a malformed or truncated template is refused and never read past its end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::dialogs {

// A menu, class or title field: absent, an ordinal (0xFFFF, n) or a string.
struct NameOrOrdinal {
    enum class Kind { None, Ordinal, String } kind = Kind::None;
    WORD ordinal = 0;
    std::u16string text;

    bool IsNone() const { return kind == Kind::None; }
};

struct ItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    const BYTE* data = nullptr;  // the creation data as the control receives it, or null
    std::size_t dataSize = 0;
};

struct DialogTemplateData {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::u16string title;
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 1;  // DEFAULT_CHARSET unless the extended template says otherwise
    std::u16string face;
    std::vector<ItemTemplate> items;
};

// Reads a template of `size` bytes; false when the block is malformed or too short. Fields are
// aligned relative to the template's start, as the resource compiler lays them out.
bool ReadDialogTemplate(const void* block, std::size_t size, DialogTemplateData& out);

// The size that bounds a template given only by pointer: the rest of the global memory block
// it starts, or SIZE_MAX when it lies in no such block (read as its own structure describes).
std::size_t TemplateBound(const void* block);

}  // namespace win32::detail::dialogs

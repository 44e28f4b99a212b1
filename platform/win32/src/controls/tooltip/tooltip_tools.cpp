// The tool list: adding, removing, describing and finding tools.
#include <algorithm>
#include <cstring>

#include "tooltip_state.h"
#include "win32/coordinates.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

// The layouts differ only in their tail: version 2 adds lParam, version 3 lpReserved.
bool HasLParam(const TOOLINFOW* info) { return info->cbSize >= TTTOOLINFOW_V2_SIZE; }
bool HasReserved(const TOOLINFOW* info) { return info->cbSize >= TTTOOLINFOW_V3_SIZE; }

ToolKey KeyOf(const TOOLINFOW* info) { return ToolKey{info->hwnd, info->uId}; }

void ReadInto(Tool& tool, const TOOLINFOW* info) {
    tool.flags = info->uFlags;
    tool.hwnd = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    SetToolText(tool, info->hinst, info->lpszText);
    tool.lParam = HasLParam(info) ? info->lParam : 0;
    tool.reserved = HasReserved(info) ? info->lpReserved : nullptr;
}

// Copies the tool's own text into a caller's buffer of `capacity` units (with terminator).
void CopyText(const std::u16string& text, LPWSTR buffer, int capacity) {
    if (capacity <= 0) return;
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = u'\0';
}

bool IsBuffer(LPCWSTR p) { return p && p != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(p); }

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

bool ValidInfo(const TOOLINFOW* info) { return info && info->cbSize >= TTTOOLINFOW_V1_SIZE; }

void FillInfo(const Tool& tool, TOOLINFOW* info, int textCapacity) {
    info->uFlags = tool.flags;
    info->hwnd = tool.hwnd;
    info->uId = tool.id;
    info->rect = tool.rect;
    info->hinst = tool.hinst;
    switch (tool.kind) {
    case TextKind::Callback: info->lpszText = LPSTR_TEXTCALLBACKW; break;
    case TextKind::Resource: info->lpszText = MAKEINTRESOURCEW(tool.resourceId); break;
    case TextKind::Own:
        if (IsBuffer(info->lpszText)) CopyText(tool.text, info->lpszText, textCapacity);
        break;
    }
    if (HasLParam(info)) info->lParam = tool.lParam;
    if (HasReserved(info)) info->lpReserved = tool.reserved;
}

LRESULT AddTool(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return FALSE;
    // A second tool with the same window and id replaces nothing: the original adds it too,
    // but every message then finds the first one.
    Tool tool;
    ReadInto(tool, info);
    tool.serial = s.nextSerial++;
    s.tools.push_back(std::move(tool));
    if (s.tools.back().flags & TTF_SUBCLASS) Subclass(s, s.tools.back());
    return TRUE;
}

LRESULT DelTool(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    const ToolKey key = KeyOf(info);
    auto it = std::find_if(s.tools.begin(), s.tools.end(), [&](const Tool& t) { return t.Is(key.hwnd, key.id); });
    if (it == s.tools.end()) return 0;
    ToolRemoved(s, key);
    Tool gone = std::move(*it);
    s.tools.erase(it);
    if (gone.flags & TTF_SUBCLASS) Unsubclass(s, gone);
    return 0;
}

LRESULT GetToolInfo(State& s, TOOLINFOW* info) {
    if (!ValidInfo(info)) return FALSE;
    Tool* tool = s.Find(KeyOf(info));
    if (!tool) return FALSE;
    FillInfo(*tool, info, kToolInfoTextMax);
    return TRUE;
}

LRESULT SetToolInfo(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    Tool* tool = s.Find(KeyOf(info));
    if (!tool) return 0;
    // The flags may change which window is the tool's, or whether it is subclassed at all.
    if (tool->flags & TTF_SUBCLASS) Unsubclass(s, *tool);
    ReadInto(*tool, info);
    if (tool->flags & TTF_SUBCLASS) Subclass(s, *tool);
    if (s.showing && s.current == KeyOf(info)) Show(s, *tool);
    return 0;
}

LRESULT NewToolRect(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    if (Tool* tool = s.Find(KeyOf(info))) tool->rect = info->rect;
    return 0;
}

LRESULT UpdateTipText(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    Tool* tool = s.Find(KeyOf(info));
    if (!tool) return 0;
    SetToolText(*tool, info->hinst, info->lpszText);
    // A tip on show takes the new text (and size) at once.
    if (s.showing && s.current == KeyOf(info)) Show(s, *tool);
    return 0;
}

LRESULT GetText(State& s, WPARAM capacity, TOOLINFOW* info) {
    if (!ValidInfo(info) || !IsBuffer(info->lpszText)) return 0;
    Tool* tool = s.Find(KeyOf(info));
    if (!tool) {
        if (capacity > 0) info->lpszText[0] = u'\0';
        return 0;
    }
    const int units = static_cast<int>(std::min<WPARAM>(capacity, 0x7FFFFFFF));
    CopyText(ResolveText(s, *tool), info->lpszText, units);
    return 0;
}

LRESULT EnumTools(State& s, WPARAM index, TOOLINFOW* info) {
    if (!ValidInfo(info) || index >= s.tools.size()) return FALSE;
    FillInfo(s.tools[index], info, kToolInfoTextMax);
    return TRUE;
}

LRESULT GetCurrentTool(State& s, TOOLINFOW* info) {
    // The current tool is the one whose tip is on show.
    Tool* tool = s.showing ? s.Current() : nullptr;
    if (!tool) return FALSE;
    if (!info) return TRUE;
    if (!ValidInfo(info)) return FALSE;
    FillInfo(*tool, info, kToolInfoTextMax);
    return TRUE;
}

Tool* ToolAt(State& s, HWND window, POINT client) {
    if (!window) return nullptr;
    for (Tool& tool : s.tools)
        if (!(tool.flags & TTF_IDISHWND) && tool.hwnd == window && Contains(tool.rect, client)) return &tool;
    for (Tool& tool : s.tools)
        if ((tool.flags & TTF_IDISHWND) && tool.Window() == window) return &tool;
    return nullptr;
}

LRESULT HitTest(State& s, TTHITTESTINFOW* info) {
    if (!info) return FALSE;
    Tool* tool = ToolAt(s, info->hwnd, info->pt);
    if (!tool) return FALSE;
    // The block holds a whole TOOLINFOW, whatever its cbSize says.
    TOOLINFOW full = info->ti;
    full.cbSize = TTTOOLINFOW_V3_SIZE;
    FillInfo(*tool, &full, kToolInfoTextMax);
    full.cbSize = info->ti.cbSize;
    info->ti = full;
    return TRUE;
}

}  // namespace win32::detail::tooltip

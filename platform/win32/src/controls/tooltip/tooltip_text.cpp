// Tool texts: the tool's own, a string resource, or one its window supplies on request.
#include <algorithm>

#include "tooltip_state.h"
#include "win32/resources.h"

namespace win32::detail::tooltip {
namespace {

// The longest text read from an owner's pointer: a bound for a string without terminator.
constexpr std::size_t kMaxOwnerText = 0x10000;

std::u16string Bounded(LPCWSTR text, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && text[n]) ++n;
    return std::u16string(text, n);
}

std::u16string LoadResourceText(HINSTANCE hinst, UINT id) {
    // A length request first: LoadStringW with no buffer room answers a pointer to the text.
    LPCWSTR direct = nullptr;
    const int length = LoadStringW(hinst, id, reinterpret_cast<LPWSTR>(&direct), 0);
    if (length <= 0 || !direct) return {};
    return std::u16string(direct, static_cast<std::size_t>(length));
}

struct OwnerAnswer {
    std::u16string text;
    bool keep = false;  // TTF_DI_SETITEM: the control keeps the text and stops asking
};

OwnerAnswer AskOwner(State& s, Tool& tool) {
    NMTTDISPINFOW info{};
    info.lpszText = info.szText;
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    NotifyTool(s, tool, TTN_GETDISPINFOW, &info.hdr);
    std::u16string text;
    if (info.lpszText == info.szText)
        text = Bounded(info.szText, std::size(info.szText));
    else if (info.lpszText == LPSTR_TEXTCALLBACKW || !info.lpszText)
        text.clear();
    else if (IS_INTRESOURCE(info.lpszText))
        text = info.hinst ? LoadResourceText(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)))
                          : std::u16string();
    else
        text = Bounded(info.lpszText, kMaxOwnerText);
    return OwnerAnswer{std::move(text), (info.uFlags & TTF_DI_SETITEM) != 0};
}

}  // namespace

void SetToolText(Tool& tool, HINSTANCE hinst, LPCWSTR text) {
    tool.hinst = hinst;
    tool.text.clear();
    tool.resourceId = 0;
    if (text == LPSTR_TEXTCALLBACKW) {
        tool.kind = TextKind::Callback;
    } else if (text && IS_INTRESOURCE(text)) {
        tool.kind = TextKind::Resource;
        tool.resourceId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
    } else {
        tool.kind = TextKind::Own;
        if (text) tool.text = Bounded(text, kMaxOwnerText);
    }
}

std::u16string ResolveText(State& s, Tool& tool) {
    switch (tool.kind) {
    case TextKind::Own: return tool.text;
    case TextKind::Resource: return LoadResourceText(tool.hinst, tool.resourceId);
    case TextKind::Callback: break;
    }
    const ToolKey key{tool.hwnd, tool.id};
    OwnerAnswer answer = AskOwner(s, tool);
    // The owner may have deleted the tool while it answered: look it up again.
    if (Tool* still = s.Find(key); still && answer.keep) {
        still->kind = TextKind::Own;
        still->text = answer.text;
    }
    return answer.text;
}

std::u16string DisplayText(const State& s, const std::u16string& text) {
    if (s.Style() & TTS_NOPREFIX) return text;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\t') break;
        if (c == u'&') {
            // "&&" is one ampersand; a single one marks a mnemonic and is dropped.
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out.push_back(u'&');
                ++i;
            }
            continue;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace win32::detail::tooltip

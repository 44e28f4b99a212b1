// The tree's own tooltip: over a label it shows the parent's info tip (TVS_INFOTIP) or, else,
// the whole text of a label the client area cuts off, laid over the label.
#include <algorithm>
#include <vector>

#include "tree_state.h"
#include "win32/coordinates.h"
#include "win32/tooltips.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {
namespace {

// The room the parent gets for an info tip, in units with the terminator.
constexpr int kInfoTipSize = 1024;

void RemoveTool(State& s) {
    if (!s.tooltip || !s.tipTool) return;
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = s.hwnd;
    ti.uId = s.tipTool;
    SendMessageW(s.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    s.tipTool = 0;
    s.tipItem = nullptr;
}

bool Clipped(State& s, const RECT& label) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    return label.right > client.right || label.left < 0;
}

// A tool over the item's label, under a fresh id so that the tooltip starts over.
void AddTool(State& s, HTREEITEM h, const RECT& label) {
    static UINT_PTR counter = 0;
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_TRANSPARENT;
    ti.hwnd = s.hwnd;
    ti.uId = ++counter;
    ti.rect = label;
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    if (SendMessageW(s.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
        s.tipTool = ti.uId;
        s.tipItem = h;
    }
}

}  // namespace

void CreateTooltip(State& s) {
    if (Style(s) & TVS_NOTOOLTIPS) return;
    s.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                s.hwnd, nullptr, nullptr, nullptr);
}

void ForgetTip(State& s, HTREEITEM dying) {
    if (dying == s.tipItem) RemoveTool(s);
}

void TrackTip(State& s, const MSG& msg) {
    if (!s.tooltip || !IsWindow(s.tooltip)) return;
    if (msg.message == WM_MOUSEMOVE) {
        TVHITTESTINFO hit{};
        hit.pt = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        HTREEITEM h = HitTest(s, &hit);
        if (!(hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) h = nullptr;
        if (h != s.tipItem) {
            RemoveTool(s);
            if (h) {
                RECT label{};
                ItemRect(s, h, true, label);
                if ((Style(s) & TVS_INFOTIP) || Clipped(s, label)) AddTool(s, h, label);
            }
        }
    }
    MSG copy = msg;
    SendMessageW(s.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

LRESULT TooltipNotify(State& s, NMHDR* header) {
    if (header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        const Item* item = s.Find(s.tipItem);
        s.tipText.clear();
        if (item && (Style(s) & TVS_INFOTIP)) {
            std::vector<WCHAR> buffer(kInfoTipSize, 0);
            NMTVGETINFOTIPW tip{};
            tip.pszText = buffer.data();
            tip.cchTextMax = kInfoTipSize;
            tip.hItem = s.tipItem;
            tip.lParam = item->lParam;
            const HTREEITEM asked = s.tipItem;
            Notify(s, TVN_GETINFOTIPW, &tip.hdr);
            buffer.back() = 0;  // the parent may have filled the buffer to the end
            s.tipText.assign(buffer.data());
            item = s.Find(asked);
        }
        if (s.tipText.empty() && item) {
            RECT label{};
            if (ItemRect(s, s.tipItem, true, label) && Clipped(s, label)) s.tipText = item->text;
        }
        info->lpszText = s.tipText.data();
        return 0;
    }
    if (header->code == TTN_SHOW && s.tipItem && !(Style(s) & TVS_INFOTIP)) {
        // A clipped label's tip lies exactly over the label.
        RECT label{};
        if (!ItemRect(s, s.tipItem, true, label)) return 0;
        MapWindowPoints(s.hwnd, nullptr, reinterpret_cast<POINT*>(&label), 2);
        SendMessageW(s.tooltip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&label));
        SetWindowPos(s.tooltip, nullptr, label.left, label.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    return 0;
}

}  // namespace win32::detail::tree_view

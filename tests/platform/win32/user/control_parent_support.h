// What the control tests' parent windows share: the WM_COMMAND record, the owner-draw messages
// a parent records and answers, the registration of a test window class and item texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/command.h"
#include "win32/listbox.h"
#include "win32/user.h"

namespace control_test {

using test_support::Command;
using test_support::CommandOf;

struct OwnerDrawLog {
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<COMPAREITEMSTRUCT> compares;
    UINT measuredHeight = 0;  // 0: leave the control's proposal
    // Orders item data; the default compares the values.
    std::function<int(ULONG_PTR, ULONG_PTR)> compare = [](ULONG_PTR a, ULONG_PTR b) {
        return a < b ? -1 : (a > b ? 1 : 0);
    };

    // Records and answers WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM and WM_COMPAREITEM;
    // nullopt for any other message.
    std::optional<LRESULT> Record(UINT msg, LPARAM lParam) {
        switch (msg) {
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measures.push_back(*mis);
            if (measuredHeight) mis->itemHeight = measuredHeight;
            return TRUE;
        }
        case WM_DRAWITEM: draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_DELETEITEM: deletes.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMPAREITEM: {
            auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            compares.push_back(*cis);
            return compare(cis->itemData1, cis->itemData2);
        }
        default: return std::nullopt;
        }
    }
};

inline ATOM RegisterTestClass(LPCWSTR name, WNDPROC proc, int wndExtra = 0) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = wndExtra;
    wc.lpszClassName = name;
    return RegisterClassW(&wc);
}

// An item's text through a length and a text message (LB_GETTEXTLEN and LB_GETTEXT, or the
// combo box's pair); "<err>" where the control refuses the index.
inline std::u16string ItemText(HWND h, UINT lengthMsg, UINT textMsg, int index) {
    LRESULT len = SendMessageW(h, lengthMsg, static_cast<WPARAM>(index), 0);
    if (len < 0) return u"<err>";
    std::u16string buf(static_cast<std::size_t>(len) + 1, u'\0');
    SendMessageW(h, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<std::size_t>(len));
    return buf;
}

}  // namespace control_test

// Messages from a list box to its owner.
#include "listbox_state.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail::listbox {

LRESULT SendToOwner(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.owner || !IsWindow(s.owner)) return 0;
    return SendMessageW(s.owner, msg, wParam, lParam);
}

void Notify(State& s, int code) {
    SendToOwner(s, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(s.id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(s.hwnd));
}

void NotifySelChange(State& s) {
    if (s.Notifies()) Notify(s, LBN_SELCHANGE);
}

int CompareWithOwner(State& s, ULONG_PTR data, int row) {
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = ODT_LISTBOX;
    cis.CtlID = s.id;
    cis.hwndItem = s.hwnd;
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = data;
    cis.itemID2 = static_cast<UINT>(row);
    cis.itemData2 = s.model.Data(row);
    cis.dwLocaleId = s.locale;
    return static_cast<int>(SendToOwner(s, WM_COMPAREITEM, s.id, reinterpret_cast<LPARAM>(&cis)));
}

// Owner-drawn lists tell their owner about every row that goes, so it can free what the
// item data points to.
void SendDeleteItem(State& s, int row) {
    if (!s.OwnerDrawn()) return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = s.id;
    dis.itemID = static_cast<UINT>(row);
    dis.hwndItem = s.hwnd;
    dis.itemData = s.model.Data(row);
    SendToOwner(s, WM_DELETEITEM, s.id, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace win32::detail::listbox

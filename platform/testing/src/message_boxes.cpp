#include <algorithm>

#include "qvtest/dialogs.h"
#include "win32/button.h"
#include "win32/dialogs.h"
#include "win32/message_box.h"
#include "win32/window_position.h"
#include "win32/window_relations.h"
#include "win32/windows_core.h"

namespace qvtest {
namespace {

std::u16string TextOf(HWND hwnd) {
    const int len = GetWindowTextLengthW(hwnd);
    std::u16string text(static_cast<size_t>(len) + 1, u'\0');
    const int got = GetWindowTextW(hwnd, text.data(), len + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

}  // namespace

bool ReadMessageBox(HWND dialog, MessageBoxView* view) {
    const auto type = reinterpret_cast<UINT_PTR>(GetPropW(dialog, u"QvMessageBoxType"));
    if (!type || !view) return false;
    *view = MessageBoxView{};
    view->caption = TextOf(dialog);
    view->text = TextOf(GetDlgItem(dialog, kMessageBoxTextId));
    view->icon = static_cast<UINT>(type) & MB_ICONMASK;
    std::vector<std::pair<int, int>> buttons;  // left edge, id
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id == kMessageBoxTextId || id == kMessageBoxIconId) continue;
        RECT r{};
        GetWindowRect(child, &r);
        buttons.emplace_back(r.left, id);
    }
    std::sort(buttons.begin(), buttons.end());
    for (const auto& b : buttons) view->buttons.push_back(b.second);
    const auto def = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(def) == DC_HASDEFID) view->defaultButton = LOWORD(def);
    return true;
}

bool PressMessageBoxButton(HWND dialog, int id) {
    MessageBoxView view;
    if (!ReadMessageBox(dialog, &view)) return false;
    if (std::find(view.buttons.begin(), view.buttons.end(), id) == view.buttons.end()) return false;
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    return true;
}

void RespondToMessageBoxes(std::function<int(const MessageBoxView&)> answer) {
    RespondToModalDialogs([answer = std::move(answer)](HWND dialog) {
        MessageBoxView view;
        if (ReadMessageBox(dialog, &view)) PressMessageBoxButton(dialog, answer(view));
    });
}

}  // namespace qvtest

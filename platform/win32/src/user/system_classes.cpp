// The system classes. Each built-in control class (BUTTON, EDIT, STATIC, LISTBOX,
// COMBOBOX, SCROLLBAR, the dialog class #32770, ...) has its window procedure in a file of
// its own and one line in the table below, with the original's fixed atom where it has one.
#include "win32/detail/animate_class.h"
#include "win32/detail/button_class.h"
#include "win32/detail/combobox_class.h"
#include "win32/detail/dialog_class.h"
#include "win32/detail/edit_class.h"
#include "win32/detail/listbox_class.h"
#include "win32/detail/scrollbar_class.h"
#include "win32/detail/listview_class.h"
#include "win32/detail/menu_loop.h"
#include "win32/detail/static_class.h"
#include "win32/detail/tab_class.h"
#include "win32/detail/status_bar_class.h"
#include "win32/detail/tooltip_class.h"
#include "win32/detail/updown_class.h"
#include "win32/detail/tree_view_class.h"
#include "win32/detail/window_class.h"
#include "win32/animate.h"
#include "win32/dialogs.h"
#include "win32/header_control.h"
#include "win32/listview.h"
#include "win32/menus.h"
#include "win32/messages.h"
#include "win32/tab_control.h"
#include "win32/progress.h"
#include "win32/status_bar.h"
#include "win32/tooltips.h"
#include "win32/updown.h"
#include "win32/tree_view.h"
#include "win32/window_classes.h"

namespace win32::detail {
namespace {

LRESULT DesktopWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The desktop is not closed by WM_CLOSE.
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT MessageWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const SystemClassInfo kSystemClasses[] = {
    // name        atom               style  procedure           extra cursor   brush
    {u"#32769", kDesktopClassAtom, 0, &DesktopWindowProc, 0, nullptr, nullptr},
    {kMessageClassName, 0, 0, &MessageWindowProc, 0, nullptr, nullptr},
    {kButtonClassName, kButtonClassAtom, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, &ButtonWindowProc, 0, nullptr, nullptr},
    {kEditClassName, kEditClassAtom, CS_DBLCLKS | CS_PARENTDC, &EditWindowProc, 0, nullptr, nullptr},
    {kStaticClassName, kStaticClassAtom, CS_DBLCLKS | CS_PARENTDC, &StaticWindowProc, 0, nullptr, nullptr},
    {kListBoxClassName, kListBoxClassAtom, CS_DBLCLKS | CS_PARENTDC, &ListBoxWindowProc, 0, nullptr, nullptr},
    {kComboBoxClassName, kComboBoxClassAtom, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, &ComboBoxWindowProc, 0,
     nullptr, nullptr},
    {kScrollBarClassName, kScrollBarClassAtom, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW, &ScrollBarWindowProc, 0,
     nullptr, nullptr},
    {kComboListClassName, 0, CS_DBLCLKS | CS_SAVEBITS, &ComboListWindowProc, 0, nullptr, nullptr},
    {kDialogClassName, kDialogClassAtom, CS_DBLCLKS | CS_SAVEBITS, &DialogWindowProc, DLGWINDOWEXTRA, nullptr, nullptr},
    {kPopupMenuClassName, kPopupMenuClassAtom, CS_DBLCLKS | CS_SAVEBITS, &PopupMenuWindowProc, 0, nullptr, nullptr},
    {UPDOWN_CLASSW, 0, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, &UpDownWindowProc, 0, nullptr, nullptr},
    {TOOLTIPS_CLASSW, 0, CS_DBLCLKS | CS_SAVEBITS, &ToolTipWindowProc, 0, nullptr, nullptr},
    {STATUSCLASSNAMEW, 0, CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW, &StatusBarWindowProc, 0, nullptr, nullptr},
    {PROGRESS_CLASSW, 0, CS_VREDRAW | CS_HREDRAW, &ProgressWindowProc, 0, nullptr, nullptr},
    {ANIMATE_CLASSW, 0, CS_DBLCLKS, &AnimateWindowProc, 0, nullptr, nullptr},
    {WC_HEADERW, 0, CS_DBLCLKS, &HeaderWindowProc, 0, nullptr, nullptr},
    {WC_LISTVIEWW, 0, CS_DBLCLKS, &ListViewWindowProc, 0, nullptr, nullptr},
    {WC_TABCONTROLW, 0, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, &TabWindowProc, 0, nullptr, nullptr},
    {WC_TREEVIEWW, 0, CS_DBLCLKS, &TreeViewWindowProc, 0, nullptr, nullptr},
};

}  // namespace

void RegisterSystemClasses() {
    for (const SystemClassInfo& info : kSystemClasses) RegisterSystemClass(info);
}

}  // namespace win32::detail

// A tag's comment in a fixed-line-length edit wrapped at 32 characters, with its own context
// menu open: nothing is selected and the clipboard holds no text, so Cut, Copy, Delete and
// Paste are greyed.
#include "controls/edits/fixed_line_length_edit.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/clipboard.h"
#include "qvtest/input.h"
#include "qvtest/menus.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

// Captures the window when the menu's highlight reaches Select All.
class CommentEdit : public QV_CFixedLineLengthEditControl {
public:
    SceneWindow* window = nullptr;
    qvtest::Image image;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MENUSELECT && LOWORD(wParam) == ID_QV_SELECT_ALL_MENU && window) image = window->Capture();
        return QV_CFixedLineLengthEditControl::WindowProc(message, wParam, lParam);
    }
};

qvtest::Image Render() {
    SceneWindow window;
    window.Open(u"Tag Comment", 330, 220);
    CommentEdit edit;
    edit.window = &window;
    edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
                  CRect(10, 10, 230, 110), &window, 100);
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    edit.SetMaxLineLength(32);
    edit.SetWindowText(
        u"Belt_Speed: conveyor belt speed in m/min, measured at the drive roller and "
        u"limited to 120 m/min by the drive's own settings.");
    edit.FormatText();
    qvtest::ClearClipboard();
    ::SetFocus(edit.m_hWnd);
    edit.SetSel(0, 0);
    qvtest::RespondToPopupMenus([&](HWND, HMENU menu) {
        // The pointer comes to rest on Select All.
        POINT p = qvtest::MenuItemCenter(menu, 8);
        qvtest::MovePointer(p.x, p.y);
    });
    CRect r;
    ::GetWindowRect(edit.m_hWnd, &r);
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.m_hWnd), MAKELPARAM(r.left + 120, r.top + 30));
    qvtest::RespondToPopupMenus(nullptr);
    qvtest::Image image = edit.image;
    edit.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"fixed_line_edit", "Fixed-line-length edit",
                           "A tag comment wrapped at 32 characters by soft line breaks, with the edit's own context "
                           "menu open: with nothing selected and no text on the clipboard, Cut, Copy, Paste and "
                           "Delete are greyed; Select All is highlighted.",
                           &Render});

}  // namespace
}  // namespace gallery

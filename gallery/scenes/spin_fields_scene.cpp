// Spin fields of a timer's properties: a floating-point preset stepping by 0.01, a
// hexadecimal mask shown as "16#00FF", and a long count beyond the up-down control's own
// range, each after a click on its arrows.
#include "controls/edits/spin_button_ctrl.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

constexpr int kWidth = 250;

void Row(SceneWindow& window, int row, LPCWSTR label, UINT editId, UINT spinId) {
    HWND parent = window.m_hWnd;
    HFONT font = window.DialogFont();
    int y = 12 + row * 30;
    HWND text = ::CreateWindowExW(0, u"STATIC", label, WS_CHILD | WS_VISIBLE, 10, y + 3, 90, 16, parent, nullptr,
                                  nullptr, nullptr);
    HWND edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 100, y, 130,
                                  21, parent, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(editId)), nullptr, nullptr);
    HWND spin =
        ::CreateWindowExW(0, UPDOWN_CLASSW, u"",
                          WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
                          0, 16, 21, parent, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(spinId)), nullptr, nullptr);
    for (HWND h : {text, edit}) ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
}

void ClickUp(QV_CSpinButtonCtrl& field) {
    CRect r;
    ::GetWindowRect(field.GetSpinButtonCtrl()->m_hWnd, &r);
    qvtest::ClickAt(r.left + 7, r.top + 4);
    qvtest::PumpUntilIdle();
}

qvtest::Image Render() {
    SceneWindow window;
    window.Open(u"Timer Properties", kWidth, 100);
    Row(window, 0, u"Preset (s):", 100, 101);
    Row(window, 1, u"Mask:", 102, 103);
    Row(window, 2, u"Count:", 104, 105);
    QV_CSpinButtonCtrl preset, mask, count;
    preset.SubclassDlgItem(100, 101, &window);
    mask.SubclassDlgItem(102, 103, &window);
    count.SubclassDlgItem(104, 105, &window);

    preset.SetRange(0.0f, 10.0f, 2);
    CString start(u"2.5");
    preset.SetText(start);
    ClickUp(preset);
    ClickUp(preset);

    mask.SetBase(16);
    mask.SetRange(0, 0x7FFF);
    mask.SetPos(0xFE);
    ClickUp(mask);

    count.SetRange(0, 1000000);
    CString many(u"123455");
    count.SetText(many);
    ClickUp(count);

    ::SetFocus(preset.GetEditCtrl()->m_hWnd);
    preset.GetEditCtrl()->SetSel(0, -1);  // focused, its text selected as after a Tab
    qvtest::Image image = window.Capture();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene(
    {"spin_fields", "Spin fields",
     "Spin fields after a click on their arrows: a floating-point preset stepping by 0.01 "
     "(2.52, focused and selected), a hexadecimal mask in the controller's radix notation (16#00FF), and a long "
     "count beyond the up-down control's own range (123456).",
     &Render});

}  // namespace
}  // namespace gallery

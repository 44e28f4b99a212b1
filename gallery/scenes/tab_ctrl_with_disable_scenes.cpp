// Tab controls with disabled tabs: a controller's properties General | Connection | Safety |
// Advanced with Safety disabled (it does not apply to this controller) and the focus on the
// selected tab; the same tabs all disabled while the project is read-only.
#include "frames/tabs/tab_ctrl_with_disable.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/screen_capture.h"
#include "win32/static_control.h"

namespace gallery {
namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 140;

// Safety applies only to safety controllers.
class ControllerPropertyTabs : public AF_CTabCtrlWithDisable {
protected:
    BOOL IsTabEnabled_Hook(int tab) override { return tab != 2; }
};

void AddTabs(AF_CTabCtrlWithDisable& tabs, SceneWindow& window, UINT id, int selected) {
    HWND raw = ::CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, kWidth - 20,
                                 kHeight - 20, window.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 nullptr, nullptr);
    ::SendMessageW(raw, WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    tabs.SubclassDlgItem(id, &window);
    for (const char16_t* t : {u"General", u"Connection", u"Safety", u"Advanced"})
        tabs.InsertItem(tabs.GetItemCount(), t);
    tabs.SetCurSel(selected);
}

// A line of the page under the tabs.
void PageLine(CStatic& line, AF_CTabCtrlWithDisable& tabs, SceneWindow& window, LPCWSTR text, int row, UINT id) {
    CRect page(0, 0, kWidth - 20, kHeight - 20);
    tabs.AdjustRect(FALSE, &page);
    page.OffsetRect(10, 10);
    line.Create(text, WS_CHILD | WS_VISIBLE, CRect(page.left + 6, page.top + 8 + row * 18, page.right - 6,
                                                     page.top + 22 + row * 18),
                &window, id);
    line.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    if (!tabs.IsWindowEnabled()) line.EnableWindow(FALSE);
}

qvtest::Image Render(bool allDisabled) {
    SceneWindow window;
    window.Open(allDisabled ? u"Controller Properties - Conveyor (read-only)" : u"Controller Properties - Conveyor",
                kWidth, kHeight);
    ControllerPropertyTabs tabs;
    AddTabs(tabs, window, 1201, 1);
    if (allDisabled) tabs.DisableAllTabs(TRUE);
    else ::SetFocus(tabs.m_hWnd);
    CStatic path;
    CStatic slot;
    PageLine(path, tabs, window, u"Communication path:  AB_ETHIP-1\\192.168.1.20", 0, 1202);
    PageLine(slot, tabs, window, u"Slot:  0", 1, 1203);
    qvtest::Image image = window.Capture();
    slot.DestroyWindow();
    path.DestroyWindow();
    tabs.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_partly({"tab_ctrl_with_disable", "Tab control with a disabled tab",
                            "The controller's properties General | Connection | Safety | Advanced with Connection "
                            "selected and focused; Safety does not apply to this controller, so its caption is "
                            "embossed, though it can still be selected.",
                            [] { return Render(false); }});
SceneRegistration g_all({"tab_ctrl_all_disabled", "Tab control with all tabs disabled",
                         "The same tabs while the project is read-only: every caption embossed and the control "
                         "disabled.",
                         [] { return Render(true); }});

}  // namespace
}  // namespace gallery

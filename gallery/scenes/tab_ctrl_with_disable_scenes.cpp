// Tab controls with disabled tabs: a controller's properties General | Connection | Safety |
// Advanced with Safety disabled (it does not apply to this controller) and the focus on the
// selected tab; below, the same tabs all disabled, as while the project is read-only.
#include "frames/tabs/tab_ctrl_with_disable.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/screen_capture.h"
#include "win32/static_control.h"

namespace gallery {
namespace {

constexpr int kWidth = 330;
constexpr int kTabsHeight = 120;
// Two tab controls of 120 and three gaps of 10: above, between and below, 270 in all.
constexpr int kHeight = 2 * kTabsHeight + 30;

// Safety applies only to safety controllers.
class ControllerPropertyTabs : public AF_CTabCtrlWithDisable {
protected:
    // The index follows the order in which AddTabs inserts the captions: 0 General, 1 Connection,
    // 2 Safety. Reordering them there means changing this number too.
    BOOL IsTabEnabled_Hook(int tab) override { return tab != 2; }
};

// Set 0 starts at y 10 and set 1 at 10 + 130 = 140, which ends at 260.
int TopOf(int set) { return 10 + set * (kTabsHeight + 10); }

void AddTabs(AF_CTabCtrlWithDisable& tabs, SceneWindow& window, UINT id, int set, int selected) {
    HWND raw = ::CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, TopOf(set),
                                 kWidth - 20, kTabsHeight, window.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    ::SendMessageW(raw, WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The control is found by its id among the window's children, so the ids must differ between
    // the two sets. Only from here on does the wrapper have a window, hence the items are added
    // after it.
    tabs.SubclassDlgItem(id, &window);
    // Inserting at the current count appends, which keeps the captions in the listed order.
    for (const char16_t* t : {u"General", u"Connection", u"Safety", u"Advanced"})
        tabs.InsertItem(tabs.GetItemCount(), t);
    tabs.SetCurSel(selected);
}

// A line of the page under the tabs.
void PageLine(CStatic& line, AF_CTabCtrlWithDisable& tabs, SceneWindow& window, LPCWSTR text, int set, int row,
              UINT id) {
    // AdjustRect turns the control's whole area into the page area below the captions. The result
    // is relative to the control, so it is then shifted to the control's place in the window.
    CRect page(0, 0, kWidth - 20, kTabsHeight);
    tabs.AdjustRect(FALSE, &page);
    page.OffsetRect(10, TopOf(set));
    line.Create(text, WS_CHILD | WS_VISIBLE,
                CRect(page.left + 6, page.top + 8 + row * 18, page.right - 6, page.top + 22 + row * 18), &window, id);
    line.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The line copies the control's enabled state at this moment and does not follow later
    // changes.
    if (!tabs.IsWindowEnabled()) line.EnableWindow(FALSE);
}

qvtest::Image Render() {
    SceneWindow window;
    window.Open(u"Controller Properties - Conveyor", kWidth, kHeight);
    ControllerPropertyTabs partly;
    ControllerPropertyTabs all;
    AddTabs(partly, window, 1201, 0, 1);
    AddTabs(all, window, 1211, 1, 1);
    // Must come before the PageLine calls for this set, or its lines would be created enabled.
    all.DisableAllTabs(TRUE);
    ::SetFocus(partly.m_hWnd);
    CStatic lines[4];
    PageLine(lines[0], partly, window, u"Communication path:  AB_ETHIP-1\\192.168.1.20", 0, 0, 1202);
    PageLine(lines[1], partly, window, u"Slot:  0", 0, 1, 1203);
    PageLine(lines[2], all, window, u"Communication path:  AB_ETHIP-1\\192.168.1.20", 1, 0, 1212);
    PageLine(lines[3], all, window, u"The project is read-only.", 1, 1, 1213);
    qvtest::Image image = window.Capture();
    for (CStatic& line : lines) line.DestroyWindow();
    all.DestroyWindow();
    partly.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"tab_ctrl_with_disable", "Tab control with disabled tabs",
                           "The controller's properties General | Connection | Safety | Advanced with Connection "
                           "selected and focused; Safety does not apply to this controller, so its caption is "
                           "embossed, though it can still be selected. Below, the same tabs with all tabs "
                           "disabled: every caption embossed and the control disabled.",
                           &Render});

}  // namespace
}  // namespace gallery

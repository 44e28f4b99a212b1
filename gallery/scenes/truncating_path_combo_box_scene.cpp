// The recent projects of the sample controller in a truncating path combo box: local and
// file-server paths shortened to the box ("C:\...\file", "\\server\...\file"), the list
// dropped down, and the tip showing the full path of the project selected.
#include <string>
#include <vector>

#include "controls/combos/truncating_path_combo_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/combobox.h"

namespace gallery {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 230;
constexpr int kComboWidth = 250;

// The framework's pump, so that the combo box relays the mouse to its tip.
void Pump(CWinApp& app) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_PAINT) {
            ::UpdateWindow(msg.hwnd);
            ::ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        if (!app.PumpMessage()) return;
    }
}

std::vector<std::u16string> RecentProjects() {
    const Project& project = SampleProject();
    const std::u16string controller = project.controller;
    std::vector<std::u16string> paths = {
        u"C:\\Projects\\Plant 3\\" + controller + u"\\" + controller + u".qvproj",
        u"\\\\plant-server\\projects\\Packaging\\" + controller + u"\\Archive\\2026-11\\" + controller + u".qvproj",
    };
    for (const Task& task : project.tasks)
        for (const Program& program : task.programs)
            paths.push_back(u"C:\\Projects\\Plant 3\\" + controller + u"\\Exports\\" + task.name + u"\\" +
                            program.name + u".qvprog");
    paths.push_back(u"D:\\Backup\\Recipes.qvproj");
    return paths;
}

// The tip is the control's own; the scene hands it a pointer move as the pump would.
class SceneCombo : public AF_CTruncatingPathComboBox {
public:
    void RestPointer(POINT screen) {
        POINT client = screen;
        ::ScreenToClient(m_hWnd, &client);
        MSG move{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, screen};
        PreTranslateMessage(&move);
    }
};

qvtest::Image Render() {
    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(u"Open Project", kWidth, kHeight);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;

    CStatic label;
    label.Create(u"&Recent projects:", WS_CHILD | WS_VISIBLE, CRect(12, 14, 100, 28), &window, 200);
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    SceneCombo combo;
    combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                 CRect(104, 10, 104 + kComboWidth, 200), &window, 100);
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    combo.Initialize();
    for (const std::u16string& path : RecentProjects()) combo.AddString(path.c_str());
    combo.SetCurSel(1);
    ::SetFocus(combo.m_hWnd);
    Pump(app);

    // The pointer rests on the box until the tip shows, then the list drops down.
    RECT box{};
    combo.GetWindowRect(&box);
    const POINT rest{box.left + 24, (box.top + box.bottom) / 2};
    qvtest::MovePointer(rest.x, rest.y);
    Pump(app);
    qvtest::MovePointer(rest.x + 2, rest.y);
    Pump(app);
    qvtest::AdvanceClock(250);
    Pump(app);
    combo.ShowDropDown(TRUE);
    Pump(app);
    // The list drops over the tip; the next move over the box brings the tip back on top.
    combo.RestPointer({rest.x + 2, rest.y});
    Pump(app);

    qvtest::Image image = window.Capture();
    combo.ShowDropDown(FALSE);
    app.m_pMainWnd = nullptr;
    combo.DestroyWindow();
    label.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"truncating_path_combo_box", "Truncating path combo box",
                           "Recent projects of the sample controller, local and on the plant file server, each "
                           "path shortened to the box with \"...\" after its drive or server; the list dropped "
                           "down and the tip showing the full path of the project selected.",
                           &Render});

}  // namespace
}  // namespace gallery

// The tag browser: program tags with their descriptions in a narrow tree list box; the
// pointer rests on a clipped tag and its full text shows in place, laid over the item.
#include "controls/trees/tree_list_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "win32/listbox.h"

namespace gallery {
namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 260;
constexpr int kTreeWidth = 210;

// The framework's pump, so that the tree sees the mouse in PreTranslateMessage.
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

qvtest::Image Render() {
    const Project& project = SampleProject();
    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(u"Tag Browser", kWidth, kHeight);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;
    CImageList images;
    MakeProjectImages(images);

    QV_CTreeListBox tree;
    PlaceTree(tree, window, images, kTreeWidth, kHeight);

    int hovered = -1;
    for (const Program& program : project.tasks.front().programs) {
        int handle = AddNode(tree, program.name, kProgramImage, kOpenProgramImage, -1, false);
        for (const Tag& tag : program.tags) {
            int tagHandle = AddNode(tree, tag.name + u" - " + tag.description, kTagImage, kTagImage, handle, true);
            if (tag.name == u"Jam_Timer") hovered = tagHandle;
        }
    }
    ::SetFocus(tree.m_hWnd);
    Pump(app);

    // The pointer rests twice on the clipped tag, then waits out the initial delay.
    const int row = tree.GetListboxIndex(hovered);
    RECT item{};
    tree.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{90, (item.top + item.bottom) / 2};
    ::ClientToScreen(tree.m_hWnd, &at);
    qvtest::MovePointer(at.x, at.y);
    Pump(app);
    qvtest::MovePointer(at.x + 2, at.y);
    Pump(app);
    qvtest::AdvanceClock(250);
    Pump(app);

    qvtest::Image image = window.Capture();
    app.m_pMainWnd = nullptr;
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"tree_list_box_tip", "Tree list box with an in-place tooltip",
                           "Program tags with their descriptions in a narrow tree list box; the pointer rests on "
                           "a clipped tag and the tooltip shows its full text laid exactly over the item.",
                           &Render});

}  // namespace
}  // namespace gallery

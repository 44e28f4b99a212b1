// The scroll tip beside the dragged thumb of a list of the sample project's tags: it names
// the tag at the top of the list where the thumb would let go.
#include <string>
#include <vector>

#include "controls/tooltips/scroll_tool_tip.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/list_box.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/scroll_bars.h"

namespace gallery {
namespace {

class TagList : public CListBox {
public:
    std::vector<std::u16string> names;
    AF_CScrollToolTip tip;

protected:
    afx_msg void OnVScroll(UINT code, UINT, CScrollBar* bar) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        std::u16string text;
        if (si.nTrackPos >= 0 && static_cast<size_t>(si.nTrackPos) < names.size())
            text = names[static_cast<size_t>(si.nTrackPos)];
        tip.HandleScrollMessage(this, code, SB_VERT, text.c_str(), bar);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TagList, CListBox)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

qvtest::Image Render() {
    SceneWindow window;
    window.Open(u"Controller Tags", 300, 124);
    TagList list;
    list.CreateEx(WS_EX_CLIENTEDGE, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                  CRect(10, 10, 170, 112), &window, 100);
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    const Project& project = SampleProject();
    for (const Tag& tag : project.controllerTags) list.names.push_back(tag.name);
    for (const Task& task : project.tasks)
        for (const Program& program : task.programs)
            for (const Tag& tag : program.tags) list.names.push_back(program.name + u"." + tag.name);
    for (const std::u16string& name : list.names) list.AddString(name.c_str());

    // Press on the thumb and drag it a third of the way down.
    CRect r;
    ::GetWindowRect(list.m_hWnd, &r);
    int x = r.right - 2 - ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    int y = r.top + 2 + ::GetSystemMetrics(SM_CYVSCROLL) + 4;
    qvtest::MovePointer(x, y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(x, y + 30);
    qvtest::PumpUntilIdle();
    qvtest::Image image = window.Capture();
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    list.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"scroll_tip", "Scroll tip",
                           "The controller's and the programs' tags in a list whose thumb is being dragged: the "
                           "scroll tip beside the thumb names the tag the list will show at its top.",
                           &Render});

}  // namespace
}  // namespace gallery

// Tab beams: the angled strip under a routine window with the sample project's routines,
// Conveyor's MainRoutine current, two routines marked and the names shortened to fit; and the
// rounded two-line style with the routine above its program.
#include "frames/tabs/tab_beam.h"
#include "foundation/bitmap.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/screen_capture.h"
#include "win32/image_lists.h"

namespace gallery {
namespace {

struct RoutineName {
    std::u16string program;
    std::u16string routine;
};

std::vector<RoutineName> ProjectRoutines() {
    std::vector<RoutineName> out;
    for (const Task& task : SampleProject().tasks)
        for (const Program& program : task.programs)
            for (const Routine& routine : program.routines) out.push_back({program.name, routine.name});
    return out;
}

// The routine picture on the grey the beam draws transparent, `size` pixels square.
HBITMAP RoutineBitmap(int size) {
    CImageList images;
    MakeProjectImages(images);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    RECT all{0, 0, 16, 16};
    HBRUSH grey = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(memory, &all, grey);
    ::DeleteObject(grey);
    ImageList_Draw(images.m_hImageList, kRoutineImage, memory, 0, 0, ILD_TRANSPARENT);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (size == 16) return bitmap;
    QV_CBitmap scaled;
    scaled.Attach(bitmap);
    scaled.SmoothBitmapResize(static_cast<WORD>(size), static_cast<WORD>(size));
    return static_cast<HBITMAP>(scaled.Detach());
}

// A routine window: the rungs' white area above, the strip of tabs along the bottom.
qvtest::Image RenderStrip(TabDisplayStyles style, int width, int beamHeight, int shownHeight) {
    SceneWindow window;
    window.Open(u"Conveyor - MainRoutine", width, 96 + shownHeight);
    CEdit rungs;
    rungs.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, width, 96), &window, 200);
    rungs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    rungs.SetWindowText(
        u"\r\n  0   XIC(Line_Running) XIO(Jam_Timer.DN) OTE(Motor_Run);\r\n\r\n"
        u"  1   XIC(Motor_Run) TON(Jam_Timer,5000,0);\r\n\r\n  2   XIC(Jam_Timer.DN) OTE(Horn);");

    Qv_CTabBeam beam;
    beam.SetDisplayStyle(style);
    beam.SetResizeTabs(TRUE);
    beam.Create(WS_VISIBLE, CRect(0, 96, width, 96 + beamHeight), &window, 1);
    int current = -1;
    for (const RoutineName& r : ProjectRoutines()) {
        std::u16string text = style == eRoundedTabs ? r.routine + u"\n" + r.program : r.program + u"." + r.routine;
        beam.InsertTab(FALSE, text.c_str(), nullptr, FALSE, -1, nullptr,
                       RoutineBitmap(style == eRoundedTabs ? 14 : 12));
        if (current < 0 && r.program == u"Conveyor" && r.routine == u"MainRoutine") current = beam.GetCount() - 1;
    }
    beam.SetCurSel(current);
    if (style != eRoundedTabs) {
        // A group marked with Shift: the two routines after the current one.
        beam.GetTab(current + 1)->m_bMarked = TRUE;
        beam.GetTab(current + 2)->m_bMarked = TRUE;
        ::InvalidateRect(beam.m_hWnd, nullptr, TRUE);
    }
    qvtest::Image image = window.Capture();
    beam.DestroyWindow();
    rungs.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_angled({"tab_beam", "Tab beam",
                            "The strip of tabs under a routine window with every routine of the sample project: "
                            "Conveyor's MainRoutine current and bold, joined to the window above, two routines "
                            "marked as a group, the longest names shortened with \"...\" so that all tabs fit "
                            "beside the arrow buttons.",
                            [] { return RenderStrip(eAngledTabs, 640, 20, 14); }});

SceneRegistration g_rounded({"tab_beam_rounded", "Tab beam, rounded two-line style",
                             "The rounded style: each tab shows its routine above its program in grey, the current "
                             "tab framed in black and open to the window above.",
                             [] { return RenderStrip(eRoundedTabs, 560, 34, 32); }});

}  // namespace
}  // namespace gallery

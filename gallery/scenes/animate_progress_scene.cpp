// The progress window of a download: "Downloading Packaging_Line_3..." with the filler's
// routine on the subsystem line and Cancel, the animation caught at its ninth frame (the page
// half written, the arrow coming down), in front of the project window it belongs to.
#include "controls/indicators/animate_progress.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

qvtest::Image RenderAnimateProgress() {
    qvtest::InstallManualClock(0);
    SceneWindow window;
    window.Open(u"Packaging_Line_3 - Controller Organizer", 520, 260);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;

    QV_CAnimateProgress progress(&window);
    progress.Create(&window);
    progress.UpdateProgressText(u"Downloading Packaging_Line_3...");
    progress.UpdateSubsysProgressText(u"Filler: Nozzle_Sequence");
    // Eight frames at 7 a second.
    for (int i = 0; i < 8; ++i) {
        qvtest::AdvanceClock(143);
        qvtest::PumpUntilIdle();
    }
    ::RedrawWindow(progress.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(progress.m_hWnd, false);

    progress.DestroyWindow();
    app.m_pMainWnd = nullptr;
    window.DestroyWindow();
    return image;
}

SceneRegistration g_animateProgress({"animate_progress", "Progress animation",
                                     "A download in progress: the animation, \"Downloading Packaging_Line_3...\", "
                                     "the subsystem line \"Filler: Nozzle_Sequence\" and Cancel, in a topmost window "
                                     "without a caption centred on the project window.",
                                     &RenderAnimateProgress});

}  // namespace
}  // namespace gallery

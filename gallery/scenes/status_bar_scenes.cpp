// The environment's status bar along the bottom of its main frame: "Ready" in the message
// pane, the controller's line online in a green pane, the rung the cursor is on, a tray of
// three icons (the network greyed, the communication icon animated) and the clock at 02:05 PM,
// with the tip of the cut line pane showing; then again with the progress bar at 40 % over the
// message pane. And the controller's memory as a bar graph.
#include <string>

#include "controls/indicators/bar_graph_ctrl.h"
#include "foundation/library.h"
#include "frames/statusbar/status_bar.h"
#include "frames/statusbar/tray_pane.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/frame_wnd.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "qvtest/wall_clock.h"

extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 150;

LOGFONTW BoldFont() {
    LOGFONTW lf{};
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    std::u16string face = u"MS Sans Serif";
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

class CMainFrame : public CFrameWnd {
public:
    bool Open() {
        if (!Create(nullptr, u"Packaging_Line_3 - Project Explorer", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                    CRect(20, 20, 20 + kWidth, 20 + kHeight)))
            return false;
        ::SetActiveWindow(m_hWnd);
        return true;
    }
};

struct StatusScene {
    CMainFrame frame;
    AF_CStatusBar bar;

    bool Build() {
        qvtest::SetHostResources(gallery_resources, gallery_resources_size);
        if (QvLibInitialize() != 0) return false;
        qvtest::InstallManualClock(0);
        qvtest::SetTimeZone(0);
        qvtest::SetWallClock(2026, 12, 19, 14, 5, 0);
        if (!frame.Open() || !bar.CreateEx(&frame)) return false;
        AF_CPaneItemArray items;
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
        items.AddIndicator(IDS_GALLERY_PANE_LINE, RGB(0, 128, 0), RGB(255, 255, 255), 0, 0, BoldFont(), 0, CSize(0, 0));
        items.AddIndicator(new AF_CStatusBarPaneItem(IDS_GALLERY_PANE_RUNG));
        AF_CStatusBarTrayPane tray(IDS_GALLERY_PANE_TRAY);
        tray.AddSubIndicator(1, 0, IDS_GALLERY_TIP_CONTROLLER, IDB_GALLERY_TRAY_CONTROLLER, CSize(0, 0));
        tray.AddSubIndicator(2, 0, IDS_GALLERY_TIP_NETWORK, IDB_GALLERY_TRAY_NETWORK, CSize(0, 0));
        tray.AddSubIndicator(3, 0, IDS_GALLERY_TIP_COMMS, IDB_GALLERY_TRAY_COMMS, CSize(16, 16));
        tray.GetSubItemByID(2)->SetDisabledLook(TRUE);
        items.AddIndicator(tray.Clone());
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_INDICATOR_TIME));
        if (!bar.SetIndicators(items)) return false;
        // The host's frame would narrow the line pane to what it can spare: its text is cut.
        bar.SetPaneWidth(1, 110);
        frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
        // Two ticks: the clock shows the time and the communication icon steps twice.
        for (int i = 0; i < 2; ++i) {
            qvtest::AdvanceClock(1000);
            qvtest::PumpUntilIdle();
        }
        return true;
    }

    // The pointer rests on the line pane until its tip shows.
    void ShowLineTip() {
        CRect pane;
        bar.GetItemRect(1, &pane);
        CPoint at(pane.left + 60, pane.top + 8);
        bar.ClientToScreen(&at);
        qvtest::MovePointer(at.x, at.y);
        MSG move{};
        move.hwnd = bar.m_hWnd;
        move.message = WM_MOUSEMOVE;
        CPoint client(pane.left + 60, pane.top + 8);
        move.lParam = MAKELPARAM(client.x, client.y);
        move.pt = at;
        bar.PreTranslateMessage(&move);
        qvtest::AdvanceClock(600);
        qvtest::PumpUntilIdle();
    }

    ~StatusScene() {
        if (bar.m_hWnd) bar.DestroyWindow();
        if (frame.m_hWnd) frame.DestroyWindow();
        qvtest::SetHostResources(nullptr, 0);
    }
};

qvtest::Image CaptureWithTip(StatusScene& scene) {
    ::RedrawWindow(scene.frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    // The frame and the tip below it, as the screen shows them.
    qvtest::Image screen = qvtest::CaptureScreen();
    CRect frame;
    scene.frame.GetWindowRect(&frame);
    CRect all = frame;
    if (CToolTipCtrl* tip = scene.bar.GetToolTipCtrl(); tip && tip->IsWindowVisible()) {
        CRect t;
        tip->GetWindowRect(&t);
        all.UnionRect(&all, &t);
    }
    all.InflateRect(0, 0, 4, 4);
    qvtest::Image out;
    out.width = all.Width();
    out.height = all.Height();
    for (int y = all.top; y < all.bottom; ++y)
        for (int x = all.left; x < all.right; ++x)
            out.pixels.push_back(x >= 0 && y >= 0 && x < screen.width && y < screen.height ? screen.At(x, y)
                                                                                          : RGB(255, 255, 255));
    return out;
}

qvtest::Image RenderStatusBar() {
    StatusScene scene;
    if (!scene.Build()) return {};
    scene.ShowLineTip();
    return CaptureWithTip(scene);
}

qvtest::Image RenderStatusBarProgress() {
    StatusScene scene;
    if (!scene.Build()) return {};
    scene.bar.InitForProgressBar(0, 100, 1);
    scene.bar.SetProgressPos(40);
    return CaptureWithTip(scene);
}

SceneRegistration g_status({"status_bar", "Status bar",
                            "The main frame's status bar: Ready, the controller online in a green pane (its text cut, "
                            "the full text in its tip), the rung, a tray of three icons (the network greyed, the "
                            "communication icon animated) and the clock.",
                            &RenderStatusBar});
SceneRegistration g_progress({"status_bar_progress", "Status bar with progress",
                              "The same status bar while an operation runs: the progress bar over the message pane "
                              "at 40 %.",
                              &RenderStatusBarProgress});

// ---- the bar graph ----

qvtest::Image RenderBarGraph() {
    if (QvLibInitialize() != 0) return {};
    SceneWindow window;
    if (!window.Open(u"Controller Properties - Packaging_Line_3", 330, 190)) return {};
    HWND s = ::CreateWindowExW(0, u"STATIC", u"Controller Memory", WS_CHILD | WS_VISIBLE, 12, 10, 306, 170,
                               window.m_hWnd, nullptr, nullptr, nullptr);
    ::SendMessageW(s, WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    QV_CBarGraphCtrl graph;
    graph.SubclassWindow(s);
    // A controller of 2 MB words: three quarters used, the peak a little higher.
    graph.SetTotalValue(524288);
    graph.SetUsedValue(393216);
    graph.SetFreeValue(131072);
    graph.SetMaxUsedValue(424000);
    graph.SetLargestBlockFreeValue(98304);
    qvtest::Image image = window.Capture();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_graph({"bar_graph", "Bar graph",
                           "The controller's memory: the used share as a grey bar beside the green, yellow and red "
                           "guide, the peak's arrow, and the figures in bytes.",
                           &RenderBarGraph});

}  // namespace
}  // namespace gallery

// The strip of tabs after Speed_Ramp was dragged along it to a new place: the drop made it the
// current tab; the pointer rests on it and the tooltip shows the full name the frame gives.
#include <string>
#include <vector>

#include "frames/tabs/tab_beam.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/clock.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

// The frame's client area is made kWidth by kRungsHeight + kShownHeight, that is 640 by 110.
constexpr int kWidth = 640;
constexpr int kRungsHeight = 96;
// The beam spans y 96 to 116, but only kShownHeight (14) of its 20 pixels fit in the client area,
// so its lowest 6 pixels are cut off by the frame.
constexpr int kBeamHeight = 20;
constexpr int kShownHeight = 14;

// The routine window (Speed_Ramp open, its structured text above the strip): a frame that names the tab under the pointer with its full text.
class RoutineFrame : public CFrameWnd {
public:
    // Not owned. Render sets it once the tabs are in and clears it before the beam is destroyed;
    // while it is null, notifications go straight to CFrameWnd.
    Qv_CTabBeam* beam = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY && beam) {
            // A WM_NOTIFY payload begins with an NMHDR, so hdr.code can be read through this type;
            // the other fields may be touched only after the code has matched.
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            if (info->hdr.code == TTN_GETDISPINFOW) {
                // For this notification wParam is used as the tab's index. The tip receives only a
                // pointer to the text, so the string is kept in a member: a local would be gone
                // once the handler returns.
                m_tip = beam->GetTabText(static_cast<int>(wParam)).GetString();
                info->lpszText = m_tip.data();
                return TRUE;
            }
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

private:
    // Backs lpszText after WindowProc returns; the next tip request overwrites it.
    std::u16string m_tip;
};

// The framework's pump, so that the beam relays the mouse to its tip in PreTranslateMessage.
void Pump(CWinApp& app) {
    MSG msg;
    // The message is only peeked at, so that PumpMessage can fetch it itself and run its
    // PreTranslateMessage step.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Paint messages are handled here. WM_PAINT comes back as long as a window has an invalid
        // area, so the window is painted at once and whatever is left is validated; otherwise this
        // loop might not end.
        if (msg.message == WM_PAINT) {
            ::UpdateWindow(msg.hwnd);
            ::ValidateRect(msg.hwnd, nullptr);
            continue;
        }
        // PumpMessage returns false on WM_QUIT, which ends the loop early.
        if (!app.PumpMessage()) return;
    }
}

// The rectangle's screen coordinates serve directly as pixel positions in the captured image;
// right and bottom are exclusive, and the pixels are copied row by row.
qvtest::Image Crop(const qvtest::Image& screen, RECT r) {
    qvtest::Image out;
    out.width = r.right - r.left;
    out.height = r.bottom - r.top;
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.pixels.push_back(screen.At(x, y));
    return out;
}

// Lets the scene find the beam's tip window.
class SceneBeam : public Qv_CTabBeam {
public:
    // The tests run from left to right, so the handle is read only if the tip object exists and
    // visibility is asked only of a real window. A hidden tip counts as none.
    HWND TipWindow() const { return m_pToolTip && m_pToolTip->m_hWnd && ::IsWindowVisible(m_pToolTip->m_hWnd) ? m_pToolTip->m_hWnd : nullptr; }
};

// Finds a tab by its exact text, first match first, or gives -1. The drop changes the order of the
// tabs, so an index must not be kept across the drag.
int TabOf(const Qv_CTabBeam& beam, const std::u16string& text) {
    for (int i = 0; i < beam.GetCount(); ++i)
        if (std::u16string(beam.GetTabText(i).GetString()) == text) return i;
    return -1;
}

qvtest::Image Render() {
    ::AfxOleInit();
    // Time is put in the scene's hands before any window exists, so that AdvanceClock can later
    // run off the tip's delay without a real wait.
    qvtest::InstallManualClock(1000);
    CWinApp app(u"Gallery");
    RoutineFrame frame;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_CLIPCHILDREN;
    frame.Create(nullptr, u"Conveyor - Speed_Ramp", style, CRect(20, 20, 20 + kWidth, 20 + kRungsHeight + 60));
    // The difference between window and client size is what the borders and caption take. Added to
    // the wanted client size it gives the outer size: if they take 16 pixels across, the frame
    // becomes 640 + 16 = 656 wide.
    RECT window{}, client{};
    ::GetWindowRect(frame.m_hWnd, &window);
    ::GetClientRect(frame.m_hWnd, &client);
    ::SetWindowPos(frame.m_hWnd, nullptr, 0, 0, kWidth + (window.right - window.left) - client.right,
                   kRungsHeight + kShownHeight + (window.bottom - window.top) - client.bottom,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::SetActiveWindow(frame.m_hWnd);
    ::SetFocus(frame.m_hWnd);
    app.m_pMainWnd = &frame;

    LOGFONTW lf{};
    // A negative height asks for 11 pixels of character height rather than cell height.
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    std::u16string face = u"MS Shell Dlg";
    // copy writes no terminator; the zeroed LOGFONTW supplies it after the 12 characters.
    face.copy(lf.lfFaceName, face.size());
    // The edit control only refers to the font, so the font must outlive the control's window.
    CFont font;
    font.CreateFontIndirect(&lf);
    CEdit rungs;
    rungs.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, kWidth, kRungsHeight), &frame, 200);
    rungs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
    rungs.SetWindowText(
        u"\r\n  IF Motor_Run AND Belt_Speed_Permissive THEN\r\n"
        u"      Belt_Speed := Belt_Speed + (Line_Speed_SP - Belt_Speed) / Ramp_Time;\r\n"
        u"  ELSE\r\n      Belt_Speed := 0.0;\r\n  END_IF;");

    SceneBeam beam;
    beam.SetResizeTabs(TRUE);
    beam.Create(WS_VISIBLE, CRect(0, kRungsHeight, kWidth, kRungsHeight + kBeamHeight), &frame, 1);
    for (const Task& task : SampleProject().tasks)
        for (const Program& program : task.programs)
            for (const Routine& routine : program.routines) {
                // Program and routine together form the tab's text, and TabOf searches for this
                // same form, such as "Conveyor.Speed_Ramp".
                std::u16string text = program.name + u"." + routine.name;
                beam.InsertTab(FALSE, text.c_str(), nullptr, FALSE, -1, nullptr, nullptr);
            }
    beam.SetCurSel(0);
    beam.SetTabMoveNotifyWnd(&frame);
    frame.beam = &beam;
    Pump(app);

    // Speed_Ramp is dragged onto the right half of Safety_Monitor's MainRoutine and dropped.
    auto at = [&](int tab, int dx) {
        // The point is dx pixels from the tab's middle and 6 down, inside the 14 visible pixels of
        // the beam.
        POINT p{beam.CalcTabMidpoint(tab) + dx, 6};
        ::ClientToScreen(beam.m_hWnd, &p);
        return p;
    };
    // Both points are worked out before the button goes down, while the tabs still stand in their
    // first order.
    const POINT from = at(TabOf(beam, u"Conveyor.Speed_Ramp"), 0);
    // 8 pixels past the middle puts the drop on the tab's right half, which places the dragged tab
    // after it.
    const POINT onto = at(TabOf(beam, u"Safety_Monitor.MainRoutine"), 8);
    qvtest::MovePointer(from.x, from.y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    // The gesture is queued before the pointer move that sets off the drag, so its steps are
    // already waiting when the drag begins. With from.x 100 and onto.x 300 it passes through 103,
    // 200 and 300.
    qvtest::QueueDragGesture(qvtest::DragGesture()
                                 .MoveTo(from.x + 3, from.y)
                                 .MoveTo((from.x + onto.x) / 2, onto.y)
                                 .MoveTo(onto.x, onto.y)
                                 .Release());
    qvtest::MovePointer(from.x + 1, from.y);
    qvtest::PumpUntilIdle();
    Pump(app);

    // The pointer rests on the moved tab for the tip's initial delay.
    const POINT rest = at(TabOf(beam, u"Conveyor.Speed_Ramp"), 2);
    // The resting place was looked up by name again, since the tab has moved.
    qvtest::MovePointer(rest.x, rest.y);
    Pump(app);
    qvtest::MovePointer(rest.x + 1, rest.y);
    Pump(app);
    // The delay is passed in one step; the Pump that follows lets the expired timer be handled.
    qvtest::AdvanceClock(600);
    Pump(app);

    ::RedrawWindow(frame.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    RECT shown{};
    ::GetWindowRect(frame.m_hWnd, &shown);
    // The tip is a window of its own that redrawing the frame's children does not reach. It is
    // painted separately and its rectangle joined to the frame's, as it may stick out; without a
    // visible tip the picture is the frame alone.
    if (HWND tip = beam.TipWindow()) {
        ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        qvtest::PumpUntilIdle();
        RECT tipRect{};
        ::GetWindowRect(tip, &tipRect);
        ::UnionRect(&shown, &shown, &tipRect);
    }
    qvtest::Image image = Crop(qvtest::CaptureScreen(), shown);
    // Both pointers refer to locals of this function, so they are cleared before the windows go,
    // children ahead of the frame.
    app.m_pMainWnd = nullptr;
    frame.beam = nullptr;
    beam.DestroyWindow();
    rungs.DestroyWindow();
    frame.DestroyWindow();
    ::AfxOleTerm();
    return image;
}

SceneRegistration g_scene({"tab_beam_dragged", "Tab beam after a drag, with its tip",
                           "Conveyor's Speed_Ramp was dragged along the strip and dropped on the right half of "
                           "Safety_Monitor's MainRoutine: it now stands after it and is the current tab, open in the "
                           "window above. The "
                           "pointer rests on it and the tooltip shows its full name, as the routine window "
                           "gives it.",
                           &Render});

}  // namespace
}  // namespace gallery

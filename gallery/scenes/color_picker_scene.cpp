// Colour pickers in a routine's display options: a swatch picker for the rung background, a
// text-colour picker for the comments, and the energised-rung picker with its palette open
// below it: the default box ("Automatic") above the forty colours and "More Colors..." below,
// the held colour (Red) sunken, the cell under the pointer (Aqua) raised and its name in
// the tip.
#include <algorithm>

#include "controls/buttons/color_select_ctrl.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/coordinates.h"

namespace gallery {
namespace {

constexpr int kWidth = 268;
constexpr int kHeight = 116;

qvtest::Image Crop(const qvtest::Image& screen, RECT r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, screen.width);
    r.bottom = std::min<LONG>(r.bottom, screen.height);
    qvtest::Image out;
    out.width = r.right - r.left;
    out.height = r.bottom - r.top;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.pixels.push_back(screen.At(x, y));
    return out;
}

// The framework's pump, so the popup's PreTranslateMessage relays the pointer to its tips.
void Pump(CWinApp& app) {
    MSG msg;
    for (int i = 0; i < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i)
        if (!app.PumpMessage()) return;
}

qvtest::Image Render() {
    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(u"Routine Display Options", kWidth, kHeight);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;
    const HFONT font = window.DialogFont();

    CStatic labels[3];
    LPCWSTR texts[] = {u"Rung background:", u"Comment text:", u"Energized rung:"};
    for (int i = 0; i < 3; ++i) {
        labels[i].Create(texts[i], WS_CHILD | WS_VISIBLE, CRect(10, 16 + i * 32, 110, 30 + i * 32), &window, 300 + i);
        labels[i].SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    QV_CColorSelectCtrl background, comment, energized;
    background.SetBkColor(RGB(255, 255, 224));  // Light Yellow
    comment.SetSelectionMode(1);
    comment.SetBkColor(RGB(255, 255, 255));
    comment.SetTextColor(RGB(0, 0, 139));  // Dark Blue
    energized.SetBkColor(RGB(255, 0, 0));
    energized.SetDefaultText(u"Automatic");
    energized.SetDefaultBkColor(RGB(0, 147, 0));
    QV_CColorSelectCtrl* pickers[] = {&background, &comment, &energized};
    LPCWSTR captions[] = {u"", u"Comment", u""};
    for (int i = 0; i < 3; ++i) {
        pickers[i]->Create(captions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(116, 10 + i * 32, 196, 30 + i * 32),
                           &window, 400 + i);
        pickers[i]->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    Pump(app);

    CRect rect;
    energized.GetWindowRect(rect);
    qvtest::ClickAt(rect.CenterPoint().x, rect.CenterPoint().y);
    Pump(app);
    auto* popup = dynamic_cast<QV_CColorPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
    RECT shown{};
    ::GetWindowRect(window.m_hWnd, &shown);
    if (popup) {
        // The pointer comes onto Aqua (cell 20) and rests for the tip's delay.
        struct Cells : QV_CColorPopup {
            using QV_CColorPopup::GetCellRect;
        };
        BOOL (QV_CColorPopup::*cellRect)(int, LPRECT) const = &Cells::GetCellRect;
        const CRect& r = popup->GetPopupRect();
        RECT cell{};
        (popup->*cellRect)(20, &cell);
        const POINT at{r.left + (cell.left + cell.right) / 2, r.top + (cell.top + cell.bottom) / 2};
        qvtest::MovePointer(at.x, at.y);
        Pump(app);
        qvtest::MovePointer(at.x + 1, at.y);
        Pump(app);
        qvtest::AdvanceClock(600);
        Pump(app);
        ::UnionRect(&shown, &shown, &r);
        CToolTipCtrl& tip = popup->GetToolTip();
        if (tip.m_hWnd && tip.IsWindowVisible()) {
            ::RedrawWindow(tip.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
            qvtest::PumpUntilIdle();
            RECT tipRect{};
            ::GetWindowRect(tip.m_hWnd, &tipRect);
            ::UnionRect(&shown, &shown, &tipRect);
        }
    }
    window.Capture();
    ::InflateRect(&shown, 4, 4);
    qvtest::Image image = Crop(qvtest::CaptureScreen(), shown);
    if (popup && ::IsWindow(popup->m_hWnd)) qvtest::PressKey(VK_ESCAPE);
    Pump(app);
    app.m_pMainWnd = nullptr;
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"color_picker", "Colour pickers",
                           "A routine's display options: the rung background chosen as a swatch colour, the "
                           "comment text colour shown on the picker's caption, and the energised-rung picker with "
                           "its palette open: \"Automatic\" above the forty colours, \"More Colors...\" below, the "
                           "held Red sunken, Aqua raised under the pointer with its name in the tip.",
                           &Render});

}  // namespace
}  // namespace gallery

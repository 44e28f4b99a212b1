// Windows buttons: caption close and help buttons, scroll arrows, a pushed close and an
// inactive help button drawn as frame controls (the classic look), then close and help
// buttons under the visual style, the close button hot under the pointer, the last help
// button disabled.
#include "controls/buttons/theme_windows_button.h"
#include "controls/buttons/windows_button.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "qvtest/themes.h"
#include "win32/coordinates.h"
#include "win32/drawing.h"
#include "win32/uxtheme.h"
#include "win32/window_position.h"

namespace gallery {
namespace {

constexpr int kWidth = 262;
constexpr int kHeight = 76;
constexpr int kButtonLeft = 90;
constexpr int kSize = 21;

// The label is 14 pixels high and starts 4 pixels below the top of its row's buttons, which
// centres it on their 21 pixels to within half a pixel. It ends at x = 86, 4 pixels before the
// first button.
void Label(CStatic& label, SceneWindow& window, LPCWSTR text, int row, UINT id) {
    label.Create(text, WS_CHILD | WS_VISIBLE, CRect(10, 14 + row * 32, kButtonLeft - 4, 28 + row * 32), &window, id);
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
}

// Columns are 27 pixels apart and rows 32. Slot(1, 5), for example, is (225, 42, 246, 63), which
// still fits the 262 by 76 client area; a seventh column would start at 252 and be cut off.
CRect Slot(int row, int column) {
    const int left = kButtonLeft + column * (kSize + 6);
    const int top = 10 + row * 32;
    return CRect(left, top, left + kSize, top + kSize);
}

qvtest::Image Render() {
    SceneWindow window;
    // The window is opened before any label or button is made, because each of them is created as
    // its child.
    window.Open(u"Windows Buttons", kWidth, kHeight);
    CStatic classicLabel;
    CStatic styleLabel;
    Label(classicLabel, window, u"Classic:", 0, 300);
    Label(styleLabel, window, u"Visual style:", 1, 301);

    // Made while no style is active: they keep the frame controls.
    AF_CThemeWindowsButton classicClose(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    AF_CThemeWindowsButton classicHelp(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP);
    AF_CWindowsButton up(DFC_SCROLL, DFCS_SCROLLUP);
    AF_CWindowsButton down(DFC_SCROLL, DFCS_SCROLLDOWN);
    // Pushed and inactive are given as part of the frame-control state, so these two buttons show
    // those looks without any input or change of activation.
    AF_CWindowsButton pushed(DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    AF_CWindowsButton inactive(DFC_CAPTION, DFCS_CAPTIONHELP | DFCS_INACTIVE);
    classicClose.Create(Slot(0, 0), &window, 1);
    classicHelp.Create(Slot(0, 1), &window, 9);
    up.Create(Slot(0, 2), &window, 10);
    down.Create(Slot(0, 3), &window, 11);
    pushed.Create(Slot(0, 4), &window, 13);
    inactive.Create(Slot(0, 5), &window, 14);

    // The switch comes after the first row has been built, so one capture holds both looks. The
    // themed buttons take the same constructor arguments as their classic counterparts; moving
    // this line up would remove the difference between the rows.
    qvtest::SetVisualStyle(true);
    AF_CThemeWindowsButton themedClose(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    AF_CThemeWindowsButton themedHelp(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP);
    themedClose.Create(Slot(1, 0), &window, 2);
    AF_CThemeWindowsButton disabledHelp(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP);
    themedHelp.Create(Slot(1, 1), &window, 12);
    // Column 5 puts the disabled help button directly under the inactive one of the classic row,
    // leaving columns 2 to 4 of this row empty.
    disabledHelp.Create(Slot(1, 5), &window, 15);
    ::EnableWindow(disabledHelp.m_hWnd, FALSE);

    // The pointer rests on the themed close button.
    POINT over{Slot(1, 0).left + kSize / 2, Slot(1, 0).top + kSize / 2};
    ::ClientToScreen(window.m_hWnd, &over);
    // The target is the middle of the close button, client point (90 + 10, 42 + 10) = (100, 52),
    // already converted to screen coordinates by the call above.
    qvtest::MovePointer(over.x, over.y);
    // The pointer message has to be handled before the capture, otherwise the close button would
    // be pictured in its normal state.
    qvtest::PumpUntilIdle();

    qvtest::Image image = window.Capture();
    // The casts give the braced list a single element type; with pointers to different classes the
    // loop could not deduce one. Buttons and labels are destroyed here, ahead of the window that
    // is their parent.
    for (CWnd* w : {static_cast<CWnd*>(&classicClose), static_cast<CWnd*>(&classicHelp), static_cast<CWnd*>(&up),
                    static_cast<CWnd*>(&down), static_cast<CWnd*>(&themedClose), static_cast<CWnd*>(&themedHelp),
                    static_cast<CWnd*>(&pushed), static_cast<CWnd*>(&inactive), static_cast<CWnd*>(&disabledHelp),
                    static_cast<CWnd*>(&classicLabel), static_cast<CWnd*>(&styleLabel)})
        w->DestroyWindow();
    window.DestroyWindow();
    return image;
}

// Registration happens when this object is constructed during static initialisation; Render runs
// later, when it is called through the pointer given here.
SceneRegistration g_scene({"windows_button", "Windows buttons",
                           "Caption close and help buttons, scroll arrows, a pushed close and an inactive help "
                           "button drawn as the system's frame controls, then close and help buttons drawn by the "
                           "visual style: the close button hot under the pointer, the last help button disabled.",
                           &Render});

}  // namespace
}  // namespace gallery

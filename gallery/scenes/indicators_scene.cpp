// The small self-painted indicators: a gradient caption bar naming the sample controller, the
// dialog label in its three styles (regular, bold, bold italic) and colours, and the
// realized-palette static showing the controller chassis chosen for a 256-colour display.
#include "controls/indicators/dialog_label.h"
#include "controls/indicators/gradiant_bar.h"
#include "controls/indicators/realized_palette_static.h"
#include "foundation/library.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "qvtest/modules.h"
#include "scene_window.h"

extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

HWND Custom(LPCWSTR cls, LPCWSTR text, const CRect& r, CWnd& parent) {
    return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                             parent.GetSafeHwnd(), nullptr, QvGetInstanceHandle(), nullptr);
}

qvtest::Image Render() {
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    AF_CGradiantBar::RegisterClassW();
    AF_CDialogLabel::RegisterClassW();
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(u"Indicators", 320, 150);
    // As on a dialog: the labels, which paint no background, show the window's beneath them.
    ::SetWindowLongPtrW(window.GetSafeHwnd(), GWL_STYLE,
                        ::GetWindowLongPtrW(window.GetSafeHwnd(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));

    // The bar over a static that holds the dialog font, as the options dialog places its caption.
    const std::u16string caption = u"Controller Properties - " + project.controller;
    HWND barStatic = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 8, 8, 304, 14, window.GetSafeHwnd(),
                                       nullptr, nullptr, nullptr);
    ::SendMessageW(barStatic, WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    AF_CGradiantBar bar;
    bar.SetGradiantBkFrom(GetSysColor(COLOR_ACTIVECAPTION));
    bar.SetGradiantBkTo(GetSysColor(COLOR_INACTIVECAPTION));
    bar.SubclassWindow(barStatic);
    ::SendMessageW(barStatic, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));

    struct Label {
        LPCWSTR text;
        int style;
        COLORREF colour;
    };
    const Label labels[] = {{u"Controller is in Run mode", 1, RGB(0, 0, 0)},
                            {u"Major fault: watchdog", AF_CDialogLabel::STYLE_BOLD, RGB(192, 0, 0)},
                            {u"Forces enabled", AF_CDialogLabel::STYLE_BOLD | AF_CDialogLabel::STYLE_ITALIC,
                             RGB(0, 0, 160)}};
    int y = 36;
    for (const Label& l : labels) {
        HWND h = Custom(u"AF_CDialogLabel", l.text, CRect(8, y, 200, y + 20), window);
        dynamic_cast<AF_CDialogLabel*>(CWnd::FromHandlePermanent(h))->Initialize(l.style, l.colour, CString(u"Tahoma"), 8);
        y += 22;
    }

    AF_CRealizedPaletteStatic chassis;
    chassis.Create(u"", WS_CHILD | WS_VISIBLE, CRect(220, 40, 268, 64), &window, 10);
    chassis.Initialize(IDB_GALLERY_CHASSIS_256, IDB_GALLERY_CHASSIS_16);

    qvtest::Image image = window.Capture();
    chassis.DestroyWindow();
    bar.DestroyWindow();
    window.DestroyWindow();
    AF_CDialogLabel::UnregisterClassW();
    AF_CGradiantBar::UnregisterClassW();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

SceneRegistration g_scene({"indicators", "Gradient bar, dialog labels and palette static",
                           "A gradient caption bar (over a static, bold in the dialog font) naming the sample controller, dialog labels regular, bold in red "
                           "and bold italic in blue, and the controller chassis in a realized-palette static.",
                           &Render});

}  // namespace
}  // namespace gallery

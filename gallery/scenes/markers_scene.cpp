// Markers of the sample project: bit markers on and off for its BOOL tags, a bitmap text
// aligned to its bottom in a control lower than its picture, and LED markers for the
// controller's run, fault and force states, the fault LED blinking, shown in both phases.
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "controls/indicators/bit_marker_wnd.h"
#include "controls/indicators/bitmap_text_wnd.h"
#include "controls/indicators/led_marker_wnd.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/screen_capture.h"
#include "win32/bitmaps.h"

namespace gallery {
namespace {

constexpr int kWidth = 372;
constexpr int kHeight = 128;
constexpr COLORREF kClear = RGB(255, 0, 255);

HBITMAP Picture(int w, int h, const std::function<COLORREF(int, int)>& colour) {
    std::vector<DWORD> bits(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            bits[static_cast<std::size_t>(y * w + x)] =
                (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
        }
    HBITMAP bitmap = ::CreateBitmap(w, h, 1, 32, nullptr);
    ::SetBitmapBits(bitmap, static_cast<DWORD>(bits.size() * 4), bits.data());
    return bitmap;
}

// A round lamp with a dark rim and a highlight, on `outside`.
HBITMAP Lamp(int size, COLORREF lamp, COLORREF outside) {
    return Picture(size, size, [=](int x, int y) {
        const double c = (size - 1) / 2.0, dx = x - c, dy = y - c, d = dx * dx + dy * dy;
        const double r = size / 2.0 - 0.5;
        if (d > r * r) return outside;
        if (d > (r - 1.2) * (r - 1.2)) return RGB(64, 64, 64);
        if ((x - c + 2) * (x - c + 2) + (y - c + 2) * (y - c + 2) < 2.5) return RGB(255, 255, 255);
        return lamp;
    });
}

// A tag: a yellow label with a black outline and a hole, on white.
HBITMAP TagPicture() {
    return Picture(16, 16, [](int x, int y) {
        const bool body = x >= 3 && x <= 14 && y >= 3 && y <= 12 && x - 3 + std::abs(y - 8) >= 3;
        if (!body) return RGB(255, 255, 255);
        const bool edge = x == 14 || y == 3 || y == 12 || x - 3 + std::abs(y - 8) <= 3;
        if (edge) return RGB(0, 0, 0);
        if (x == 7 && y == 8) return RGB(0, 0, 0);
        return RGB(255, 224, 96);
    });
}

template <class Control>
void Font(Control& control, SceneWindow& window) {
    control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
}

qvtest::Image Render() {
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(u"Markers", kWidth, kHeight);
    // As a dialog does, the window paints under its children: the bit markers draw no
    // background of their own.
    window.ModifyStyle(WS_CLIPCHILDREN, 0);

    // BOOL tags of the project, on and off.
    struct Bit {
        std::u16string name;
        int state;
    };
    const std::vector<Bit> bits = {{project.controllerTags[0].name, 1},
                                   {u"Conveyor." + project.tasks[0].programs[0].tags[0].name, 1},
                                   {u"Filler." + project.tasks[0].programs[1].tags[1].name, 0},
                                   {u"Alarms." + project.tasks[2].programs[0].tags[0].name, 0}};
    std::vector<std::unique_ptr<AF_CBitMarkerWnd>> markers;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        auto marker = std::make_unique<AF_CBitMarkerWnd>(Lamp(12, RGB(0, 200, 0), RGB(255, 255, 255)),
                                                         Lamp(12, RGB(96, 96, 96), RGB(255, 255, 255)));
        const int top = 10 + static_cast<int>(i) * 20;
        marker->Create(bits[i].name.c_str(), WS_CHILD | WS_VISIBLE, CRect(10, top, 170, top + 14), &window,
                       static_cast<UINT>(200 + i), bits[i].state);
        Font(*marker, window);
        markers.push_back(std::move(marker));
    }

    // Lower than its picture: the picture's bottom meets the control's, its last row cut.
    AF_CBitmapTextWnd recipe;
    recipe.Initialize(TagPicture(), RGB(0, 0, 128), false, true);
    const std::u16string recipeText = u"Recipe : " + project.dataTypes[0].name;
    recipe.Create(recipeText.c_str(), WS_CHILD | WS_VISIBLE, CRect(10, 100, 170, 114), &window, 210);
    Font(recipe, window);

    enum { kOff, kRun, kFault, kForce };
    struct Led {
        const char16_t* text;
        int key;
        int ticks;  // blink ticks before the picture, or -1 for a steady LED
    };
    const Led leds[] = {{u"Run", kRun, -1},
                        {u"Fault", kFault, -1},
                        {u"Force", kForce, -1},
                        {u"Fault, blinking (lit)", kFault, 1},
                        {u"Fault, blinking (dark)", kFault, 2}};
    std::vector<std::unique_ptr<AF_CLEDMarkerWnd>> lamps;
    for (std::size_t i = 0; i < std::size(leds); ++i) {
        auto led = std::make_unique<AF_CLEDMarkerWnd>();
        const int top = 8 + static_cast<int>(i) * 22;
        led->Create(leds[i].text, WS_CHILD | WS_VISIBLE, CRect(196, top, 362, top + 18), &window,
                    static_cast<UINT>(220 + i));
        Font(*led, window);
        CMap<int, int, HBITMAP, HBITMAP> pictures;
        pictures.SetAt(kOff, Lamp(16, RGB(72, 72, 72), kClear));
        pictures.SetAt(kRun, Lamp(16, RGB(0, 210, 0), kClear));
        pictures.SetAt(kFault, Lamp(16, RGB(230, 0, 0), kClear));
        pictures.SetAt(kForce, Lamp(16, RGB(255, 190, 0), kClear));
        led->Initialize(pictures, kClear, leds[i].key);
        if (leds[i].ticks >= 0) {
            led->Cycle(kFault, kOff, AF_CLEDMarkerWnd::eBlinkNormal);
            for (int t = 0; t < leds[i].ticks; ++t) led->SendMessage(WM_TIMER, 1);
        }
        lamps.push_back(std::move(led));
    }

    qvtest::Image image = window.Capture();
    for (auto& led : lamps) led->StopCycle();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"markers", "Markers and bitmap text",
                           "Bit markers on and off for BOOL tags of the sample project, a bitmap text aligned to "
                           "the bottom of a control lower than its picture, and LED markers for the controller's "
                           "run, fault and force states; the blinking fault LED is shown in both phases.",
                           &Render});

}  // namespace
}  // namespace gallery

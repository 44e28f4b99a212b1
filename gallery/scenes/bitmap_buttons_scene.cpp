// Bitmap, hot-spot and link buttons: four bitmap buttons made from one model image (normal,
// focused, pressed, disabled) and a default one with its black frame; bitmap text buttons
// pressed and disabled (embossed); a hot-spot button with the pointer resting on its hot spot
// and a depressed one; links unvisited, visited and focused; a no-activation check box used as
// an indicator.
#include "controls/buttons/bitmap_button.h"
#include "controls/buttons/hot_spot_button.h"
#include "controls/buttons/link_ctrl.h"
#include "controls/buttons/no_activation_check_box.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_bitmaps.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/coordinates.h"
#include "win32/focus.h"
#include "win32/modules.h"

namespace gallery {
namespace {

constexpr WORD kModel = 3001;
constexpr WORD kHotSpotImages = 3002;
constexpr int kWidth = 440;
constexpr int kHeight = 186;
constexpr int kLeft = 96;

// "Download to the controller": an arrow into a controller rack, on the light grey that the
// conversion maps to the face colour.
void AddPictures(SceneBitmaps& bitmaps) {
    const std::map<char, COLORREF> palette{{'.', RGB(192, 192, 192)}, {'k', RGB(0, 0, 0)},   {'g', RGB(128, 128, 128)},
                                           {'w', RGB(255, 255, 255)}, {'b', RGB(0, 0, 160)}, {'G', RGB(0, 160, 0)},
                                           {'m', RGB(255, 0, 255)}};
    bitmaps.Add(kModel, palette,
                {"................", ".......bb.......", ".......bb.......", ".......bb.......", ".......bb.......",
                 "....bbbbbbbb....", ".....bbbbbb.....", "......bbbb......", ".......bb.......", "..kkkkkkkkkkkk..",
                 "..kwwwwwwwwwwg..", "..kwGwGwkkkkwg..", "..kwwwwwwwwwwg..", "..kwkkkkkkkkwg..", "..kggggggggggg..",
                 "................"});
    // Two hot-spot images on the mask colour: "browse" dots and a magnifier.
    bitmaps.Add(
        kHotSpotImages, palette,
        {"mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmmmmmmmkkkkmmmmmmm", "mmmmmmmmmmmmmmmmmmmmkwwwwkmmmmmm",
         "mmmmmmmmmmmmmmmmmmmkwwbbwwkmmmmm", "mmmmmmmmmmmmmmmmmmmkwbwwwwkmmmmm", "mmmmmmmmmmmmmmmmmmmkwwwwwwkmmmmm",
         "mmmmmmmmmmmmmmmmmmmmkwwwwkmmmmmm", "mmmmmmmmmmmmmmmmmmmmmkkkkkmmmmmm", "mmmmmmmmmmmmmmmmmmmmmmmmkkkmmmmm",
         "mmmkkmmmkkmmmkkmmmmmmmmmmkkkmmmm", "mmmkkmmmkkmmmkkmmmmmmmmmmmkkkmmm", "mmmmmmmmmmmmmmmmmmmmmmmmmmmkkmmm",
         "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
         "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"});
}

// Shows a bitmap button as it looks with the focus, without taking it from the focused link.
class FocusedLook : public QV_CBitmapButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        DRAWITEMSTRUCT focused = *dis;
        focused.itemState |= ODS_FOCUS;
        QV_CBitmapButton::DrawItem(&focused);
    }
};

void Label(CStatic& label, SceneWindow& window, LPCWSTR text, int top) {
    label.Create(text, WS_CHILD | WS_VISIBLE, CRect(10, top, kLeft - 4, top + 14), &window, 0xFFFF);
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
}

template <class Button>
void Place(Button& button, SceneWindow& window, LPCWSTR text, DWORD style, const CRect& rect, UINT id) {
    button.Create(text, WS_CHILD | WS_VISIBLE | style, rect, &window, id);
    button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
}

qvtest::Image Render() {
    qvtest::InstallManualClock(100000);
    SceneBitmaps bitmaps;
    AddPictures(bitmaps);
    bitmaps.Install();

    SceneWindow window;
    window.Open(u"Buttons and Links", kWidth, kHeight);
    CStatic labels[5];
    Label(labels[0], window, u"Bitmap buttons:", 16);
    Label(labels[1], window, u"Bitmap text:", 52);
    Label(labels[2], window, u"Hot spot:", 88);
    Label(labels[3], window, u"Links:", 122);
    Label(labels[4], window, u"Indicator:", 152);

    // One model image, four states, then the default button.
    QV_CBitmapButton normal, pressed, disabled, byDefault;
    FocusedLook focused;
    QV_CBitmapButton* models[] = {&normal, &focused, &pressed, &disabled, &byDefault};
    for (int i = 0; i < 5; ++i) {
        const int left = kLeft + i * 34 + (i == 4 ? 34 : 0);
        Place(*models[i], window, u"", BS_OWNERDRAW, CRect(left, 10, left + 26, 34), 100 + i);
        models[i]->LoadAllBitmapsFromModel(kModel);
    }
    pressed.SendMessage(BM_SETSTATE, TRUE);
    ::EnableWindow(disabled.m_hWnd, FALSE);
    byDefault.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);

    HINSTANCE self = ::GetModuleHandleW(nullptr);
    QV_CBitmapTextButton download, downloadOff;
    Place(download, window, u"Download", BS_OWNERDRAW, CRect(kLeft, 46, kLeft + 100, 72), 110);
    Place(downloadOff, window, u"Download", BS_OWNERDRAW, CRect(kLeft + 112, 46, kLeft + 212, 72), 111);
    for (QV_CBitmapTextButton* b : {&download, &downloadOff}) {
        b->LoadBitmapsGivenInstance(self, kModel, 0, 0, 0);
        b->ShowTextWithIcon();
    }
    download.SendMessage(BM_SETSTATE, TRUE);
    ::EnableWindow(downloadOff.m_hWnd, FALSE);

    QV_CHotSpotButton motor, nozzle;
    Place(motor, window, u"Conveyor.Motor_Run", BS_PUSHBUTTON, CRect(kLeft, 84, kLeft + 150, 106), 120);
    Place(nozzle, window, u"Filler.Nozzle_Open", BS_PUSHBUTTON, CRect(kLeft + 162, 84, kLeft + 312, 106), 121);
    motor.SetAppBmp(kHotSpotImages, 16, RGB(255, 0, 255));
    nozzle.SetAppBmp(kHotSpotImages, 16, RGB(255, 0, 255));
    nozzle.UseBitmap(1);
    nozzle.DepressButton(TRUE);

    AF_CLinkCtrl manual, notes, support;
    // Room for the focus frame, which is measured in the context's own font after drawing.
    Place(manual, window, u"Controller manual", BS_OWNERDRAW, CRect(kLeft, 120, kLeft + 96, 138), 130);
    Place(notes, window, u"Release notes", BS_OWNERDRAW, CRect(kLeft + 112, 120, kLeft + 190, 138), 131);
    Place(support, window, u"Support site", BS_OWNERDRAW, CRect(kLeft + 206, 120, kLeft + 310, 138), 132);
    notes.SetVisited(TRUE);

    AF_CNoActivationCheckBox online;
    Place(online, window, u"Controller online", BS_AUTOCHECKBOX, CRect(kLeft, 150, kLeft + 130, 166), 140);
    online.SetCheck(BST_CHECKED);

    ::SetFocus(support.m_hWnd);
    // The pointer rests on the first hot spot until it is reported hovering.
    const CRect spot = motor.GetHotSpotRect();
    POINT over{spot.CenterPoint().x, spot.CenterPoint().y};
    ::ClientToScreen(motor.m_hWnd, &over);
    qvtest::MovePointer(over.x, over.y);
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(50);
    qvtest::PumpUntilIdle();

    qvtest::Image image = window.Capture();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"bitmap_buttons", "Bitmap, hot-spot and link buttons",
                           "Bitmap buttons drawn from one model image: normal, focused, pressed, disabled and a "
                           "default button with its black frame; bitmap text buttons pressed and disabled "
                           "(embossed); a hot-spot button with the pointer on its hot spot and a depressed one; "
                           "links unvisited, visited and focused; a no-activation check box as an indicator.",
                           &Render});

}  // namespace
}  // namespace gallery

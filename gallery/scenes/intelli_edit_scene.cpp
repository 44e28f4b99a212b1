// An intelli edit holding an instruction as an engineer types it: "TON Timer_1 Preset" with
// the caret in "Preset"; the parameter tip below shows the instruction's operands with
// "Preset" in bold.
#include "controls/edits/intelli_edit_ctrl.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

qvtest::Image Render() {
    SceneWindow window;
    window.Open(u"Instruction", 320, 76);
    AF_CIntelliEditCtrl edit;
    edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 310, 32),
                  &window, 100);
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    CStringArray strings;
    for (LPCWSTR s : {u"TON ", u"Timer ", u"Preset ", u"Accum"}) strings.Add(s);
    edit.AddTokenList(u"TON", strings);
    edit.SetDefaultTextParser();
    ::SetFocus(edit.m_hWnd);
    qvtest::TypeText(u"TON Timer_1 Preset");
    for (int i = 0; i < 3; ++i) qvtest::PressKey(VK_LEFT);
    qvtest::PumpUntilIdle();
    qvtest::Image image = window.Capture();
    edit.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"intelli_edit", "Intelli edit",
                           "An instruction being typed: \"TON Timer_1 Preset\" with the caret in \"Preset\"; the "
                           "parameter tip below the token shows the operands, the current one in bold.",
                           &Render});

}  // namespace
}  // namespace gallery

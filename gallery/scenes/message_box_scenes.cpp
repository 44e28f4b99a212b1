// The environment's message boxes, each captured inside its modal loop: a question about a tag
// of the sample project (Yes, No and Help, the exclamation icon, the prompt wrapped at 55 % of
// the work area), and the save-options box asking a two-line question.
#include "frames/dialogs/message_box.h"
#include "frames/dialogs/save_options_message_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_strings.h"
#include "gallery/scenes/scene_window.h"
#include "mfc/win_app.h"
#include "qvtest/dialogs.h"
#include "qvtest/screen_capture.h"
#include "win32/beep.h"
#include "win32/dialogs.h"

namespace gallery {
namespace {

// The dialog as the user sees it once its loop has started; then it is closed.
qvtest::Image CaptureModal(CDialog& dialog) {
    qvtest::Image image;
    qvtest::RespondToModalDialogs([&image](HWND d) {
        ::RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::PumpUntilIdle();
        image = qvtest::CaptureWindow(d, false);
        ::EndDialog(d, IDCANCEL);
    });
    dialog.DoModal();
    qvtest::RespondToModalDialogs(nullptr);
    return image;
}

// The filler's nozzle valve output: a tag rungs use and an engineer forces.
const Tag& NozzleTag() {
    for (const Task& task : SampleProject().tasks)
        for (const Program& program : task.programs)
            for (const Tag& tag : program.tags)
                if (tag.name == u"Nozzle_Open") return tag;
    return SampleProject().controllerTags.front();
}

qvtest::Image RenderMessageBox() {
    const Tag& tag = NozzleTag();
    UseSceneStrings(
        {u"The tag '%1' is used by 14 rungs in 3 routines of program Filler and is forced on the "
         u"controller. Deleting it leaves those rungs with an unknown operand, and the forces on it are "
         u"removed when the project is next downloaded. Delete the tag anyway?",
         u"&Yes", u"&No", u"&Help"});
    SceneWindow window;
    window.Open(u"Tag Editor - Filler", 560, 300);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;

    AF_CMessageBox box(&window);
    box.SetTitle(u"Delete Tag");
    box.SetPromptText(kFirstSceneString, tag.name.c_str());
    box.SetButtonStringIDs(kFirstSceneString + 1, kFirstSceneString + 2, kFirstSceneString + 3, 0u);
    box.SetButtonCmdIDs(static_cast<UINT>(IDYES), static_cast<UINT>(IDNO), static_cast<UINT>(IDHELP), 0u);
    box.SetDefaultButton(IDNO);
    box.SetStandardMessageIcon(MB_ICONEXCLAMATION);
    qvtest::Image image = CaptureModal(box);

    app.m_pMainWnd = nullptr;
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderSaveOptions() {
    SceneWindow window;
    window.Open(u"Routine Editor - MainRoutine", 560, 300);
    CWinApp app(u"Gallery");
    app.m_pMainWnd = &window;

    Qv_CSaveOptionsMessageBox box(
        u"MainRoutine of program Conveyor has changed.\n"
        u"Save it before the project is downloaded?",
        MB_ICONQUESTION, &window);
    qvtest::Image image = CaptureModal(box);

    app.m_pMainWnd = nullptr;
    window.DestroyWindow();
    return image;
}

SceneRegistration g_messageBox({"message_box", "Message box",
                                "A question about a tag of the sample project: the exclamation icon, a prompt "
                                "wrapped at 55 % of the work area, and Yes, No and Help with No as the default.",
                                &RenderMessageBox});
SceneRegistration g_saveOptions({"save_options_message_box", "Save-options message box",
                                 "Asked before a download: a two-line question, the question icon, and Yes, Yes To "
                                 "All, No, Cancel and Help laid out under it.",
                                 &RenderSaveOptions});

}  // namespace
}  // namespace gallery

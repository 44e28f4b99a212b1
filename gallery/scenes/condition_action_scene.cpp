// The condition and action dialog as the environment shows it before it accepts pending edits
// of a rung of the sample project: the rung's condition, where the rung is and what it writes
// in two label groups (the project file cut with "..."), the large warning, a second warning
// with its check box ticked and a third beside the small triangle, the question, and Accept,
// Cancel and Help with Accept as the default.
#include "frames/dialogs/condition_action_dlg.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "qvtest/dialogs.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"

extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

constexpr UINT kOutputsChecked = 2501;

qvtest::Image Render() {
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    const Project& project = SampleProject();
    const Program& conveyor = project.tasks[0].programs[0];
    const Routine& routine = conveyor.routines[0];
    const Tag& output = conveyor.tags[0];
    const std::u16string file =
        u"C:\\Projects\\" + project.controller + u"\\Controllers\\" + project.controller + u"_Rev_12_Commissioning.ACD";
    const std::u16string rung = u"XIC(" + project.controllerTags[0].name + u") XIO(" + conveyor.tags[2].name +
                                u".DN) OTE(" + output.name + u")";

    AF_CConditionActionDlg dlg;
    dlg.SetTitle(IDS_GALLERY_ACCEPT_EDITS_TITLE);
    dlg.SetConditionText(rung.c_str());
    dlg.AddGroupLabelAndItemLabels(IDS_GALLERY_EDITED_RUNG, IDS_GALLERY_PROGRAM, IDS_GALLERY_ROUTINE, IDS_GALLERY_RUNG,
                                   0);
    dlg.AddGroupItemValue(conveyor.name.c_str(), true);
    dlg.AddGroupItemValue(routine.name.c_str(), true);
    dlg.AddGroupItemValue(u"3", true);
    dlg.AddGroupLabelAndItemLabels(IDS_GALLERY_TAGS_WRITTEN, IDS_GALLERY_OUTPUT, IDS_GALLERY_DESCRIPTION,
                                   IDS_GALLERY_FILE, 0);
    dlg.AddGroupItemValue(output.name.c_str(), true);
    dlg.AddGroupItemValue(output.description.c_str(), true);
    dlg.AddGroupItemValue(file.c_str(), false);
    const std::u16string running =
        u"Accepting the edits changes the logic that " + project.controller + u" is running now.";
    dlg.AddWarnings(running.c_str(), nullptr);
    dlg.AddWarning(IDS_GALLERY_OUTPUTS_CHECKED, true, kOutputsChecked, true);
    dlg.AddWarning(IDS_GALLERY_FORCES_ACTIVE, false, 0, false);
    const std::u16string prompt = u"Accept the edits of rung 3 in " + routine.name + u" of " + conveyor.name + u"?";
    dlg.SetPromptText(prompt.c_str());
    dlg.SetButtonStringIDs(IDS_GALLERY_ACCEPT, IDS_GALLERY_CANCEL, IDS_GALLERY_HELP, 0);
    dlg.SetButtonCmdIDs(IDOK, IDCANCEL, IDHELP, 0);
    dlg.SetDefaultButton(IDOK);

    qvtest::Image image;
    qvtest::RespondToModalDialogs([&](HWND shown) {
        qvtest::PumpUntilIdle();
        image = qvtest::CaptureWindow(shown, false);
        ::EndDialog(shown, IDCANCEL);
    });
    dlg.DoModal();
    qvtest::RespondToModalDialogs(nullptr);
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

SceneRegistration g_scene({"condition_action_dlg", "Condition and action dialog",
                           "Before pending edits of a rung are accepted: the rung's condition, two label groups "
                           "(where the rung is, what it writes; the project file cut with \"...\" at its "
                           "beginning), the large warning, a ticked check box beside the small warning triangle, "
                           "a further warning, the question, and Accept as the default button with the focus.",
                           &Render});

}  // namespace
}  // namespace gallery

// The direct-command dialog in a host window: the sample controller's commands in folders,
// Jog Axis selected (an open folder) with its page under the gradient caption, Execute
// offered with its danger warning. And the licence agreement, enlarged by its grip.
#include "controls/indicators/gradiant_bar.h"
#include "frames/dialogs/contained_dialog.h"
#include "frames/dialogs/direct_command_dialog.h"
#include "frames/dialogs/software_license_agreement.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/scene.h"
#include "qvtest/dialogs.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "win32/button.h"

extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

class CommandDialog : public AF_CDirectCommandDialog {
public:
    explicit CommandDialog(CWnd* parent) : AF_CDirectCommandDialog(parent) {}
    using AF_CDirectCommandDialog::EnableExecuteButton;
    using AF_CDirectCommandDialog::SetErrorTextField;
};

qvtest::Image RenderDirectCommands() {
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    AF_CGradiantBar::RegisterClassW();
    HWND host = ::CreateWindowExW(0, u"#32770", u"Direct Commands - Line_4_Filler",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 560, 440, nullptr, nullptr,
                                  nullptr, nullptr);
    auto* jogPage = new AF_COptionCategoryDialog(IDD_GALLERY_CMD_JOG, nullptr);
    AF_COptionCategoryList list;
    auto* axis = new AF_COptionToplevelCategory(IDS_GALLERY_CMD_AXIS, IDS_GALLERY_CMD_AXIS_DESC, 0, nullptr);
    axis->AddTail(new AF_COptionSubCategory(IDS_GALLERY_CMD_HOME, 0, 0, nullptr));
    axis->AddTail(new AF_COptionSubCategory(IDS_GALLERY_CMD_JOG, IDS_GALLERY_CMD_JOG_DESC, 0, jogPage));
    axis->AddTail(new AF_COptionSubCategory(IDS_GALLERY_CMD_MOVE, 0, 0, nullptr));
    list.AddTail(axis);
    auto* group = new AF_COptionToplevelCategory(IDS_GALLERY_CMD_GROUP, IDS_GALLERY_CMD_GROUP_DESC, 0, nullptr);
    group->AddTail(new AF_COptionSubCategory(IDS_GALLERY_CMD_STOP, 0, 0, nullptr));
    list.AddTail(group);

    auto* dialog = new CommandDialog(CWnd::FromHandle(host));
    dialog->AddCategories(&list);
    dialog->Create(IDD_DIRECT_COMMAND, CWnd::FromHandle(host));
    dialog->SetCloseTarget(CWnd::FromHandle(host));
    // The host window fits the dialog.
    RECT inner{};
    ::GetWindowRect(dialog->GetSafeHwnd(), &inner);
    RECT window{}, client{};
    ::GetWindowRect(host, &window);
    ::GetClientRect(host, &client);
    const int cx = inner.right - inner.left + (window.right - window.left) - client.right;
    const int cy = inner.bottom - inner.top + (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(host, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    CString jog;
    jog.LoadString(IDS_GALLERY_CMD_JOG);
    dialog->SetCategory(&jog);
    ::SetDlgItemTextW(jogPage->GetSafeHwnd(), 101, u"Filler_Axis_2");
    ::CheckDlgButton(jogPage->GetSafeHwnd(), 103, BST_CHECKED);
    ::SetDlgItemTextW(jogPage->GetSafeHwnd(), 106, u"25");
    dialog->EnableExecuteButton(TRUE);
    dialog->SetErrorTextField(u"");
    dialog->SetFocustoTree();
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(host, false);
    ::DestroyWindow(host);  // the dialog goes with it and deletes itself
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    list.RemoveAll();
    AF_CGradiantBar::UnregisterClassW();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

qvtest::Image RenderAgreement() {
    // The host's resources carry the application's icons; the agreement shows the second.
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    CoInitialize(nullptr);
    CWinApp app(u"Workbench");
    qvtest::Image image;
    qvtest::RespondToModalDialogs([&](HWND shown) {
        qvtest::PumpUntilIdle();
        // The user drags the grip down and to the right.
        RECT client{};
        ::GetClientRect(shown, &client);
        POINT corner{client.right - 3, client.bottom - 3};
        ::ClientToScreen(shown, &corner);
        qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(corner.x + 90, corner.y + 60).Release());
        qvtest::MovePointer(corner.x, corner.y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        qvtest::MovePointer(0, 0);
        qvtest::PumpUntilIdle();
        image = qvtest::CaptureWindow(shown, false);
        ::EndDialog(shown, IDCANCEL);
    });
    {
        AF_CSoftwareLicenseAgreement dialog;
        dialog.DoModal();
    }
    qvtest::RespondToModalDialogs(nullptr);
    CoUninitialize();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

SceneRegistration g_commands({"direct_command_dialog", "Direct-command dialog",
                              "The sample controller's direct commands in folders: Motion Axis with Home, Jog and "
                              "Move, Motion Group with Stop; Jog Axis selected (an open folder) with its page under "
                              "the gradient caption, Execute offered with the danger warning and its icon.",
                              &RenderDirectCommands});

SceneRegistration g_agreement({"license_agreement", "Software licence agreement",
                               "The licence agreement enlarged by a drag on its grip: the document grows, Yes and No "
                               "keep to the lower-right corner, the question names the application beside its icon.",
                               &RenderAgreement});

}  // namespace
}  // namespace gallery

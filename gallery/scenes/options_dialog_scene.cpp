// The options dialog over the sample project: Display, Editors with its three sub-categories,
// Communications; the Ladder page shown under its gradient caption, and Display marked "*"
// because its page holds an edit not yet applied.
#include "controls/indicators/gradiant_bar.h"
#include "frames/dialogs/contained_dialog.h"
#include "frames/dialogs/options_dialog.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/scene.h"
#include "qvtest/dialogs.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "win32/button.h"

extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

qvtest::Image Render() {
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    AF_CGradiantBar::RegisterClassW();
    auto* displayPage = new AF_COptionCategoryDialog(IDD_GALLERY_OPT_DISPLAY, nullptr);
    auto* ladderPage = new AF_COptionCategoryDialog(IDD_GALLERY_OPT_LADDER, nullptr);
    AF_COptionCategoryList list;
    list.AddTail(new AF_COptionToplevelCategory(IDS_GALLERY_OPT_DISPLAY, IDS_GALLERY_OPT_DISPLAY_DESC, 0, displayPage));
    auto* editors = new AF_COptionToplevelCategory(IDS_GALLERY_OPT_EDITORS, IDS_GALLERY_OPT_EDITORS_DESC, 0,
                                                   new AF_COptionCategoryDialog(IDD_GALLERY_OPT_EDITORS, nullptr));
    editors->AddTail(new AF_COptionSubCategory(IDS_GALLERY_OPT_LADDER, IDS_GALLERY_OPT_LADDER_DESC, 0, ladderPage));
    editors->AddTail(new AF_COptionSubCategory(IDS_GALLERY_OPT_TEXT, 0, 0, nullptr));
    editors->AddTail(new AF_COptionSubCategory(IDS_GALLERY_OPT_BLOCKS, 0, 0, nullptr));
    list.AddTail(editors);
    list.AddTail(new AF_COptionToplevelCategory(IDS_GALLERY_OPT_COMMS, IDS_GALLERY_OPT_COMMS_DESC, 0,
                                                new AF_COptionCategoryDialog(IDD_GALLERY_OPT_COMMS, nullptr)));

    AF_COptionsDialog dialog;
    dialog.AddCategories(&list);
    qvtest::Image image;
    qvtest::RespondToModalDialogs([&](HWND shown) {
        qvtest::PumpUntilIdle();
        // The engineer ticks a box on Display, then turns to Ladder.
        ::CheckDlgButton(displayPage->GetSafeHwnd(), 100, BST_CHECKED);
        displayPage->SetModified(TRUE);
        HWND tree = ::GetDlgItem(shown, 1000);
        HTREEITEM editorsItem = reinterpret_cast<HTREEITEM>(::SendMessageW(
            tree, TVM_GETNEXTITEM, TVGN_NEXT,
            ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        HTREEITEM ladderItem =
            reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(editorsItem)));
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(ladderItem));
        ::CheckDlgButton(ladderPage->GetSafeHwnd(), 100, BST_CHECKED);
        ::CheckDlgButton(ladderPage->GetSafeHwnd(), 102, BST_CHECKED);
        ::SetDlgItemTextW(ladderPage->GetSafeHwnd(), 104, u"8");
        ::SetFocus(tree);
        qvtest::PumpUntilIdle();
        image = qvtest::CaptureWindow(shown, false);
        ::EndDialog(shown, IDCANCEL);
    });
    dialog.DoModal();
    qvtest::RespondToModalDialogs(nullptr);
    for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    list.RemoveAll();
    AF_CGradiantBar::UnregisterClassW();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

SceneRegistration g_scene({"options_dialog", "Options dialog",
                           "The categories of the sample project's options: Display (marked \"*\": a ticked box "
                           "not yet applied), Editors with Ladder, Structured Text and Function Block, and "
                           "Communications; the Ladder page under its gradient caption, the dialog grown to its "
                           "largest page, Apply enabled.",
                           &Render});

}  // namespace
}  // namespace gallery

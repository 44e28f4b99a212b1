// The controller's errors and communication statuses in a tree list box: each code with the
// message the library gives for it (from its table, from the host, or the generic text).
#include <string>

#include "controls/trees/tree_list_box.h"
#include "foundation/error_strings.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"
#include "qvtest/host.h"

namespace gallery {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 330;

std::u16string Hex(DWORD value, int digits) {
    std::u16string out;
    for (int i = digits - 1; i >= 0; --i) out += u"0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
    return u"0x" + out;
}

// A message on one row: its line break becomes a blank.
std::u16string OneLine(const CString& text) {
    std::u16string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        WCHAR c = text[i];
        if (c == u'\r') continue;
        out += c == u'\n' ? (out.empty() ? u"" : u" ") : std::u16string(1, c);
    }
    return out;
}

qvtest::Image Render() {
    const Project& project = SampleProject();
    // The host describes one code of its own.
    qvtest::host::SetErrorDescription(static_cast<LONG>(0x80040201u), u"Tag is being edited on another workstation.");

    SceneWindow window;
    window.Open(u"Controller Errors", kWidth, kHeight);
    CImageList images;
    MakeProjectImages(images);
    QV_CTreeListBox tree;
    PlaceTree(tree, window, images, kWidth, kHeight);
    SetSecondColumn(tree, 130);

    tree.AddHeader(CString((u"Controller " + project.controller).c_str()));
    int errors = AddNode(tree, u"Error codes", kControllerImage, kControllerImage, -1, false);
    int selected = -1;
    for (unsigned code : {0x80042C41u, 0x80042981u, 0x8004250Du, 0x80042509u, 0x00042901u, 0x8000FFFFu,
                          0x80040201u, 0x80042990u, 0x80040000u}) {
        std::u16string row = Hex(code, 8) + u"\t" + OneLine(AF_GetErrorString(static_cast<LONG>(code)));
        int handle = AddNode(tree, row, kRoutineImage, kRoutineImage, errors, false);
        if (code == 0x80042981u) selected = handle;
    }
    tree.AddSeparator();
    int statuses = AddNode(tree, u"Communication statuses", kTaskImage, kTaskImage, -1, false);
    int lastStatus = -1;
    for (DWORD status : {0x1u, 0xF000u, 0x9999u})
        lastStatus = AddNode(tree, Hex(status, 4) + u"\t" + OneLine(AF_GetModuleErrorString(status)), kTagImage,
                             kTagImage, statuses, false);

    tree.ExpandThisAndParent(tree.FindNode(selected)->GetParent());
    tree.ExpandThisAndParent(tree.FindNode(lastStatus)->GetParent());
    tree.SetCurSel(tree.GetListboxIndex(selected));
    ::SetFocus(tree.m_hWnd);
    qvtest::Image image = window.Capture();
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"error_texts", "Error and status texts",
                           "The controller's error codes and communication statuses with their messages: texts "
                           "of the library's table, one the host describes, the generic text of the controller "
                           "services' range and of an unknown code; a row selected.",
                           &Render});

}  // namespace
}  // namespace gallery

// The combo boxes with the sample project: an image combo box dropped down over data types
// with one greyed, a look-ahead combo box completing a half-typed tag name, and a tree combo
// box dropped down over the project with the conveyor program opened.
#include "controls/combos/combo_box_ex.h"
#include "controls/combos/tree_combo_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "win32/image_lists.h"

namespace gallery {
namespace {

// Three scenes each open a window, fill one combo box from the sample project and bring it into
// the state to be shown. All of them end in CaptureDroppedAndClose, which drops the list, takes
// the picture and destroys both windows, so selection, typing and focus have to be settled before
// that call. The first two scenes pair each string with an icon index of the combo box; the third
// fills the tree list box inside its combo box, where nodes are linked by handles.
constexpr int kWidth = 300;
constexpr int kHeight = 260;
// Shared by all three scenes without a clash, since each combo box is the only one in its own
// window.
constexpr UINT kId = 100;

// The window with the combo box's list dropped down; both are destroyed afterwards.
qvtest::Image CaptureDroppedAndClose(SceneWindow& window, CComboBox& combo) {
    combo.ShowDropDown(TRUE);
    qvtest::Image image = window.Capture();
    // The picture is already taken; the list is closed so that the combo box is not destroyed
    // while dropped down.
    combo.ShowDropDown(FALSE);
    combo.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderImageCombo() {
    SceneWindow window;
    window.Open(u"Data Type", kWidth, kHeight);
    CImageList images;
    MakeProjectImages(images);
    AF_CComboBoxEx combo;
    // For a combo box the height of the rectangle includes the dropped list, so the 208 pixels
    // here are mostly room for the list. CBS_HASSTRINGS keeps the text in the control although the
    // items are owner-drawn.
    combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                 CRect(12, 12, 212, 220), &window, kId);
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // ImageList_GetIcon makes a new icon that the caller owns, hence the DestroyIcon calls once
    // the combo box has taken the images.
    HICON tagIcon = ImageList_GetIcon(images, kTagImage, ILD_NORMAL);
    HICON typeIcon = ImageList_GetIcon(images, kDataTypeImage, ILD_NORMAL);
    // From here on the indexes returned by the combo box count, not the project's image constants,
    // because it numbers its own list.
    const int tag = combo.AddImageToList(tagIcon);
    const int type = combo.AddImageToList(typeIcon);
    ::DestroyIcon(tagIcon);
    ::DestroyIcon(typeIcon);
    // AddString returns the position of the new item, which is passed on at once to give that item
    // its icon.
    for (const char16_t* atomic : {u"BOOL", u"DINT", u"REAL", u"TIMER"}) combo.AddIndexToImageList(combo.AddString(atomic, 0), tag);
    // A type the controller does not support is shown but cannot be chosen.
    combo.AddIndexToImageList(combo.AddString(u"LREAL (not supported)", 1), tag);
    for (const DataType& user : SampleProject().dataTypes)
        combo.AddIndexToImageList(combo.AddString(user.name.c_str(), 0), type);
    // Without CBS_SORT the items stay in the order added: BOOL is 0, so 1 selects DINT.
    combo.SetCurSel(1);
    ::SetFocus(combo.m_hWnd);
    return CaptureDroppedAndClose(window, combo);
}

qvtest::Image RenderLookAheadCombo() {
    SceneWindow window;
    window.Open(u"Go To Tag", kWidth, 200);
    AF_CComboBoxEx combo;
    combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | CBS_HASSTRINGS |
                     CBS_OWNERDRAWFIXED,
                 CRect(12, 12, 262, 200), &window, kId);
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    CImageList images;
    MakeProjectImages(images);
    HICON tagIcon = ImageList_GetIcon(images, kTagImage, ILD_NORMAL);
    const int tag = combo.AddImageToList(tagIcon);
    ::DestroyIcon(tagIcon);
    const Project& project = SampleProject();
    // Sorted: each tag's icon entry goes where its name landed.
    for (const Tag& t : project.controllerTags) combo.AddIndexToImageList(combo.AddString(t.name.c_str()), tag);
    // Program tags join the same flat list under their bare names, without the program they belong
    // to.
    for (const Task& task : project.tasks)
        for (const Program& program : task.programs)
            for (const Tag& t : program.tags) combo.AddIndexToImageList(combo.AddString(t.name.c_str()), tag);
    // 1001 is the id Windows gives the edit field inside a combo box. The keys must go to that
    // field, not to the combo box around it.
    HWND edit = ::GetDlgItem(combo.m_hWnd, 1001);
    ::SetFocus(edit);
    // Three letters typed: the rest of the first tag that begins so is proposed, selected.
    const CString typed(project.controllerTags.front().name.substr(0, 3).c_str());
    // The messages are sent, not posted, so each letter is fully handled before the next one
    // arrives.
    for (int i = 0; i < typed.GetLength(); ++i) {
        ::SendMessageW(edit, WM_KEYDOWN, typed[i], 0);
        ::SendMessageW(edit, WM_CHAR, typed[i], 0);
        ::SendMessageW(edit, WM_KEYUP, typed[i], 0);
    }
    // The list shows the tag the completion selected.
    return CaptureDroppedAndClose(window, combo);
}

// Adds a node and returns its handle, which callers pass as the parent of the next level; a parent
// of -1 makes a root. A handle is not a row number, so it has to go through GetListboxIndex before
// it can be used as one.
int AddNode(QV_CTreeListBox& tree, const std::u16string& text, int image, int expandedImage, int parent) {
    int handle = -1;
    tree.AddItem(CString(text.c_str()), image, expandedImage, 0, parent, &handle, false);
    return handle;
}

qvtest::Image RenderTreeCombo() {
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(u"Select Tag", kWidth, 330);
    CImageList images;
    MakeProjectImages(images);
    AF_CTreeComboBoxEx combo;
    combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(12, 12, 252, 318),
                 &window, kId);
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The list is handed over by address. It is declared before the combo box and therefore
    // destroyed after it.
    combo.SetImageList(&images);
    combo.DrawTreeLines(true);
    QV_CTreeComboBoxListBox* tree = combo.GetListBox();
    int controllerTags = AddNode(*tree, u"Controller Tags", kDataTypeImage, kDataTypeImage, -1);
    for (const Tag& tag : project.controllerTags) AddNode(*tree, tag.name, kTagImage, kTagImage, controllerTags);
    // These stay -1 if no program has the tag looked for; the tree is then captured without
    // opening a program or selecting a tag.
    int opened = -1;
    int chosen = -1;
    for (const Task& task : project.tasks) {
        int taskHandle = AddNode(*tree, task.name, kTaskImage, kTaskImage, -1);
        for (const Program& program : task.programs) {
            int programHandle = AddNode(*tree, program.name, kProgramImage, kOpenProgramImage, taskHandle);
            for (const Tag& tag : program.tags) {
                int tagHandle = AddNode(*tree, tag.name, kTagImage, kTagImage, programHandle);
                // Both handles are set together, so they belong to the same program. If several
                // programs had this tag, the last one would win.
                if (tag.name == u"Belt_Speed") {
                    opened = programHandle;
                    chosen = tagHandle;
                }
            }
        }
    }
    // Opening comes before the row lookup below, because expanding nodes changes which row a tag
    // stands in.
    if (opened != -1) tree->ExpandThisAndParent(tree->FindNode(opened));
    if (chosen != -1) combo.SelectItemFromIndex(tree->GetListboxIndex(chosen), false);
    ::SetFocus(combo.m_hWnd);
    return CaptureDroppedAndClose(window, combo);
}

// Registered during static initialisation, each with the function that draws it.
SceneRegistration g_imageCombo({"image_combo_box", "Image combo box",
                                "Data types with icons, dropped down; a type the controller does not support is "
                                "greyed and cannot be chosen.",
                                &RenderImageCombo});
SceneRegistration g_lookAheadCombo({"look_ahead_combo_box", "Look-ahead combo box",
                                    "Three letters of a tag name typed: the rest of the first tag that begins so is "
                                    "proposed and selected, ready to be overtyped, and the list shows that tag.",
                                    &RenderLookAheadCombo});
SceneRegistration g_treeCombo({"tree_combo_box", "Tree combo box",
                               "The project dropped down as a tree: the conveyor program opened down to its tags, "
                               "one of them chosen.",
                               &RenderTreeCombo});

}  // namespace
}  // namespace gallery

// The check-box trees with the sample project: choosing tags to export (two-state boxes on the
// tags) and choosing programs and tags to download (parents summarise their descendants).
#include "controls/trees/check_tree_list_box.h"
#include "controls/trees/ext_check_tree_list_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"

namespace gallery {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 360;

// A node showing one image whether open or not; opened unless told otherwise.
int AddNode(QV_CTreeListBox& tree, const std::u16string& text, int image, int parent, bool expand = true) {
    return gallery::AddNode(tree, text, image, image, parent, expand);
}

void Prepare(QV_CTreeListBox& tree, SceneWindow& window, CImageList& images) {
    PlaceTree(tree, window, images, kWidth, kHeight);
    SetSecondColumn(tree, 190);
}

// The check tree in its window: `fill` adds the nodes and sets the checks; the second row is
// selected and the tree has the focus when the window is captured.
template <class Tree, class Fill>
qvtest::Image RenderCheckScene(LPCWSTR title, Fill fill) {
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(title, kWidth, kHeight);
    CImageList images;
    MakeProjectImages(images);
    Tree tree;
    Prepare(tree, window, images);
    fill(tree, project);
    tree.SetCurSel(1);
    ::SetFocus(tree.m_hWnd);

    qvtest::Image image = window.Capture();
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

void FillExportTags(QV_CCheckBoxTreeListBox& tree, const Project& project) {
    int controllerTags = AddNode(tree, u"Controller Tags", kDataTypeImage, -1);
    int index = 0;
    for (const Tag& tag : project.controllerTags) {
        int handle = AddNode(tree, tag.name + u"\t" + tag.dataType, kTagImage, controllerTags);
        // Every other controller tag is chosen.
        if (index++ % 2 == 0) tree.CheckAllSelectedItems(static_cast<ACheckboxTreeNode*>(tree.FindNode(handle)));
    }
    for (const Task& task : project.tasks) {
        for (const Program& program : task.programs) {
            int programHandle = AddNode(tree, program.name, kProgramImage, -1, false);
            for (const Tag& tag : program.tags)
                AddNode(tree, tag.name + u"\t" + tag.dataType, kTagImage, programHandle, false);
        }
    }
    // The first program opened with its first tag chosen.
    if (tree.GetRoots().GetSize() > 1) {
        CTreeNode* firstProgram = tree.GetRoots()[1];
        tree.Expand(tree.GetListboxIndex(firstProgram->GetTreeNodeItemHandle()));
        if (firstProgram->GetSize() > 0)
            tree.CheckAllSelectedItems(static_cast<ACheckboxTreeNode*>(firstProgram->GetAt(0)));
    }
}

void FillDownloadSelection(QV_CExCheckBoxTreeListBox& tree, const Project& project) {
    std::vector<CCheckboxTreeNode*> programs;
    for (const Task& task : project.tasks) {
        int taskHandle = AddNode(tree, task.name + u"\t" + task.kind, kTaskImage, -1);
        for (const Program& program : task.programs) {
            int programHandle = AddNode(tree, program.name, kProgramImage, taskHandle);
            programs.push_back(static_cast<CCheckboxTreeNode*>(tree.FindNode(programHandle)));
            for (const Routine& routine : program.routines)
                AddNode(tree, routine.name + u"\t" + routine.kind, kRoutineImage, programHandle, false);
            for (const Tag& tag : program.tags)
                AddNode(tree, tag.name + u"\t" + tag.dataType, kTagImage, programHandle, false);
        }
    }
    int dataTypes = AddNode(tree, u"Data Types", kDataTypeImage, -1);
    for (const DataType& type : project.dataTypes) AddNode(tree, type.name, kDataTypeImage, dataTypes, false);

    // The first program wholly, the second partly (its first routine and last tag), the rest not.
    if (programs.size() > 0) tree.CheckAllSelectedItems(programs[0]);
    if (programs.size() > 1 && programs[1]->GetSize() > 1) {
        tree.CheckAllSelectedItems(static_cast<CCheckboxTreeNode*>(programs[1]->GetAt(0)));
        tree.CheckAllSelectedItems(
            static_cast<CCheckboxTreeNode*>(programs[1]->GetAt(programs[1]->GetSize() - 1)));
    }
    // The partly chosen program opened.
    if (programs.size() > 1) tree.Expand(tree.GetListboxIndex(programs[1]->GetTreeNodeItemHandle()));
    tree.SetTopIndex(0);
}

qvtest::Image RenderCheckTree() {
    return RenderCheckScene<QV_CCheckBoxTreeListBox>(u"Export Tags", &FillExportTags);
}

qvtest::Image RenderExCheckTree() {
    return RenderCheckScene<QV_CExCheckBoxTreeListBox>(u"Download Selection", &FillDownloadSelection);
}

SceneRegistration g_checkScene({"check_tree_list_box", "Check-box tree list box",
                                "Choosing tags to export: a two-state box in front of every tag, every other "
                                "controller tag chosen, the first program opened with one tag chosen.",
                                &RenderCheckTree});

SceneRegistration g_exCheckScene({"ext_check_tree_list_box", "Extended check-box tree list box",
                                  "Choosing what to download: programs and tasks show whether all, some or none of "
                                  "the routines and tags below them are chosen; the first program wholly, the "
                                  "second partly, the rest not.",
                                  &RenderExCheckTree});

}  // namespace
}  // namespace gallery

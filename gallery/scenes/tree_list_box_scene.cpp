// The controller organizer: the sample project in a tree list box, with tag data types in a
// second column, a bold header, a separator, one branch expanded and a row selected.
#include "controls/trees/tree_list_box.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"

namespace gallery {
namespace {

// The window and the tree are both given this size.
constexpr int kWidth = 300;
constexpr int kHeight = 360;

// A closed node.
int AddNode(QV_CTreeListBox& tree, const std::u16string& text, int image, int expandedImage, int parent) {
    // The qualification is needed: an unqualified call would find only the five-parameter function
    // here and not compile with six arguments.
    return gallery::AddNode(tree, text, image, expandedImage, parent, false);
}

// Builds the tree from the top down, since each child needs its parent's handle; -1 as parent
// makes a top-level node. The nodes start closed, and a single branch is opened at the end.
qvtest::Image Render() {
    const Project& project = SampleProject();
    SceneWindow window;
    window.Open(u"Controller Organizer", kWidth, kHeight);
    CImageList images;
    MakeProjectImages(images);

    QV_CTreeListBox tree;
    PlaceTree(tree, window, images, kWidth, kHeight);
    // Node texts are split at a tab: the name starts at the left edge, the type or kind after the
    // tab at 170 pixels.
    SetSecondColumn(tree, 170);

    tree.AddHeader(CString((u"Controller " + project.controller).c_str()));
    int controllerTags = AddNode(tree, u"Controller Tags", kDataTypeImage, kDataTypeImage, -1);
    for (const Tag& tag : project.controllerTags)
        AddNode(tree, tag.name + u"\t" + tag.dataType, kTagImage, kTagImage, controllerTags);
    tree.AddSeparator();

    int tasks = AddNode(tree, u"Tasks", kControllerImage, kControllerImage, -1);
    int selected = -1;
    for (const Task& task : project.tasks) {
        int taskHandle = AddNode(tree, task.name + u"\t" + task.kind, kTaskImage, kTaskImage, tasks);
        for (const Program& program : task.programs) {
            // Programs have a separate image for the expanded state; the other nodes pass the same
            // image twice.
            int programHandle = AddNode(tree, program.name, kProgramImage, kOpenProgramImage, taskHandle);
            for (const Routine& routine : program.routines)
                AddNode(tree, routine.name + u"\t" + routine.kind, kRoutineImage, kRoutineImage, programHandle);
            for (const Tag& tag : program.tags) {
                int tagHandle = AddNode(tree, tag.name + u"\t" + tag.dataType, kTagImage, kTagImage, programHandle);
                // The sample project must contain this tag, as the handle is used below without a
                // check. If several programs had it, the last would win.
                if (tag.name == u"Belt_Speed") selected = tagHandle;
            }
        }
    }
    int dataTypes = AddNode(tree, u"Data Types", kDataTypeImage, kDataTypeImage, -1);
    for (const DataType& type : project.dataTypes) AddNode(tree, type.name, kDataTypeImage, kDataTypeImage, dataTypes);

    // The main task's conveyor program opened down to its tags, one of them selected.
    tree.ExpandThisAndParent(tree.FindNode(selected)->GetParent());
    // SetCurSel takes a row, not a handle. The row is looked up after expanding, because that
    // changes which rows the list shows.
    tree.SetCurSel(tree.GetListboxIndex(selected));
    ::SetFocus(tree.m_hWnd);

    // The picture is taken while the tree is still alive and focused.
    qvtest::Image image = window.Capture();
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// Constructed at static initialization, which makes Render available under this id.
SceneRegistration g_scene({"tree_list_box", "Tree list box",
                           "The controller organizer: tasks, programs, routines and tags with their data types "
                           "in a second column, a bold header and a separator; the conveyor program expanded, "
                           "a tag selected and the control focused.",
                           &Render});

}  // namespace
}  // namespace gallery

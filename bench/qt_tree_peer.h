// Qt 6's QTreeWidget as the tree list box's peer: the same tree (roots x children, a name
// column and a type column), built, searched, painted and expanded in the same ways.
#pragma once

#include <memory>

namespace qt_peer {

// Builds the tree in a shown widget and destroys it again.
void BuildAndDestroy(int roots, int children);

class Tree {
public:
    // Shown, 380 x 560, every root collapsed. The last root is "Station_Valves" and its last
    // child "Valve"; the other roots are "Program_<r>", their children "Tag_<r>_<c>".
    Tree(int roots, int children);
    ~Tree();
    // The first item whose name starts with the text, case-insensitively, searched through
    // the whole tree; -1 when none does, else its position among its parent's children.
    int FindPrefix(const char16_t* text, int length);
    // Paints the whole widget into an image of its size.
    void Render();
    // The view's size; then what a window repaint does: the whole view painted at once.
    void Resize(int width, int height);
    void Repaint();
    // One root expanded (or collapsed) and the view repainted at once.
    void ExpandAndRepaint(int root);
    void CollapseAndRepaint(int root);
    void ExpandAllAndRepaint();
    void CollapseAll();
    // The paint events the view has had.
    int Paints() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer

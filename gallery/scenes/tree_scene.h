// What the tree list box scenes share: the tree placed in its scene window and nodes added
// by text and images.
#pragma once

#include <string>

#include "controls/trees/tree_list_box.h"
#include "gallery/scenes/scene_window.h"

namespace gallery {

// A bordered tree list box at the window's top left, in the dialog font, showing `images`.
void PlaceTree(QV_CTreeListBox& tree, SceneWindow& window, CImageList& images, int width, int height);

// The second column's text starts `column` pixels from the left.
void SetSecondColumn(QV_CTreeListBox& tree, int column);

// The new node's handle.
int AddNode(QV_CTreeListBox& tree, const std::u16string& text, int image, int expandedImage, int parent,
            bool expand);

}  // namespace gallery

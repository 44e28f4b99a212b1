/*
 * Creates and fills tree list boxes for the scenes; PlaceTree comes first, since the other calls
 * need its window.
 */
#include "gallery/scenes/tree_scene.h"

namespace gallery {

void PlaceTree(QV_CTreeListBox& tree, SceneWindow& window, CImageList& images, int width, int height) {
    tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                CRect(0, 0, width, height), &window, 100);
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
    // The tree is given a pointer, so callers keep the images alive as long as it.
    tree.SetImageList(&images);
}

void SetSecondColumn(QV_CTreeListBox& tree, int column) {
    CWordArray stops;
    stops.Add(0);
    // The stop is stored as a WORD, so the column must lie within 0 to 65535.
    stops.Add(static_cast<WORD>(column));
    tree.SetTabStops(stops);
}

int AddNode(QV_CTreeListBox& tree, const std::u16string& text, int image, int expandedImage, int parent,
            bool expand) {
    int handle = -1;
    tree.AddItem(CString(text.c_str()), image, expandedImage, 0, parent, &handle, expand);
    return handle;
}

}  // namespace gallery

/*
 * Keeps the pane items in pane order, so that index i here is pane i of the bar. Items come in
 * from plain ids, ready-made or as clones of another array's. A null entry is tolerated: id lists
 * and comparisons count it as id 0, the other loops skip it. The methods that take a bar ask the
 * control for rectangles by index, so its panes must be set up first.
 */
#include "frames/statusbar/pane_item_array.h"

#include "frames/statusbar/status_bar.h"
#include "mfc/exceptions.h"

AF_CPaneItemArray::~AF_CPaneItemArray() { DeleteAll(); }

// Empties the array after deleting, so no freed pointer stays behind and a second call finds
// nothing to do.
void AF_CPaneItemArray::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}

void AF_CPaneItemArray::SetIndicators(const UINT* ids, int count) {
    // Tested before DeleteAll, so a null or empty list leaves the present items in place.
    if (!ids || count <= 0) return;
    DeleteAll();
    AddIndicators(ids, count);
}

void AF_CPaneItemArray::AddIndicators(const UINT* ids, int count) {
    if (!ids || count <= 0) return;
    for (int i = 0; i < count; ++i) Add(new AF_CStatusBarPaneItem(ids[i]));
}

INT_PTR AF_CPaneItemArray::AddIndicator(UINT id, COLORREF background, COLORREF text, UINT menuId, UINT tooltipId,
                                        LOGFONTW font, UINT bitmapId, CSize imageSize) {
    return Add(new AF_CStatusBarPaneItem(id, background, text, menuId, tooltipId, font, bitmapId, imageSize));
}

INT_PTR AF_CPaneItemArray::AddIndicator(AF_CStatusBarPaneItem* item) { return Add(item); }

void AF_CPaneItemArray::SetIndicator(int index, AF_CStatusBarPaneItem* item) {
    if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
    SetAt(index, item);
}

UINT* AF_CPaneItemArray::GetIndicatorArray() const {
    // The extra last element is never written; readers take the count from GetSize(), not from a
    // terminator.
    auto* ids = new UINT[static_cast<size_t>(GetSize()) + 1];
    for (INT_PTR i = 0; i < GetSize(); ++i) ids[i] = GetAt(i) ? GetAt(i)->GetIndicatorID() : 0;
    return ids;
}

AF_CStatusBarPaneItem* AF_CPaneItemArray::GetPaneItem(UINT id) const {
    // Ids may repeat; the first match wins.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->GetIndicatorID() == id) return GetAt(i);
    return nullptr;
}

BOOL AF_CPaneItemArray::ArePaneIDsTheSame(const AF_CPaneItemArray& other) const {
    // Order counts: ids 1, 2 and ids 2, 1 are different.
    if (GetSize() != other.GetSize()) return FALSE;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const UINT mine = GetAt(i) ? GetAt(i)->GetIndicatorID() : 0;
        const UINT theirs = other.GetAt(i) ? other.GetAt(i)->GetIndicatorID() : 0;
        if (mine != theirs) return FALSE;
    }
    return TRUE;
}

AF_CPaneItemArray& AF_CPaneItemArray::operator=(const AF_CPaneItemArray& other) {
    // Without this test DeleteAll would free the very items about to be cloned.
    if (this == &other) return *this;
    DeleteAll();
    for (INT_PTR i = 0; i < other.GetSize(); ++i) Add(other.GetAt(i) ? other.GetAt(i)->Clone() : nullptr);
    return *this;
}

void AF_CPaneItemArray::SetAllPaneItemRectangles(AF_CStatusBar& bar) {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (!GetAt(i)) continue;
        CRect r;
        bar.GetItemRect(static_cast<int>(i), &r);
        GetAt(i)->SetPaneRect(r);
    }
}

void AF_CPaneItemArray::UpdateAnyAutoAnimatedPaneItems(CStatusBar& bar) {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // UpdateImageIndex steps the image as well as reporting it, so it is called once per item
        // and tick.
        if (!GetAt(i) || !GetAt(i)->UpdateImageIndex()) continue;
        CRect r;
        bar.GetItemRect(static_cast<int>(i), &r);
        ::InvalidateRect(bar.m_hWnd, &r, FALSE);
        ::UpdateWindow(bar.m_hWnd);
    }
}

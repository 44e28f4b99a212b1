// The pane items of a status bar, owned by the array: deleting the array, DeleteAll and a
// replacing SetIndicators delete the items they drop.
#pragma once

#include "frames/statusbar/status_bar_pane_item.h"
#include "mfc/array.h"

class CStatusBar;

class AF_CPaneItemArray : public CArray<AF_CStatusBarPaneItem*, AF_CStatusBarPaneItem*> {
public:
    AF_CPaneItemArray() = default;
    AF_CPaneItemArray(const AF_CPaneItemArray&) = delete;
    ~AF_CPaneItemArray() override;

    void DeleteAll();
    // Replaces every item by one default item per id (nothing for null or 0).
    void SetIndicators(const UINT* ids, int count);
    void AddIndicators(const UINT* ids, int count);
    INT_PTR AddIndicator(UINT id, COLORREF background, COLORREF text, UINT menuId, UINT tooltipId, LOGFONTW font,
                         UINT bitmapId, CSize imageSize);
    // The array takes the item over.
    INT_PTR AddIndicator(AF_CStatusBarPaneItem* item);
    // Replaces the pointer at index; the old item is the caller's again.
    void SetIndicator(int index, AF_CStatusBarPaneItem* item);
    // A new array of the ids in order; the caller frees it with delete[].
    UINT* GetIndicatorArray() const;
    AF_CStatusBarPaneItem* GetPaneItem(UINT id) const;
    BOOL ArePaneIDsTheSame(const AF_CPaneItemArray& other) const;
    // Clones of every item of the source; assigning the array to itself changes nothing.
    AF_CPaneItemArray& operator=(const AF_CPaneItemArray& other);
    void SetAllPaneItemRectangles(AF_CStatusBar& bar);
    // Repaints at once the panes whose images stepped.
    void UpdateAnyAutoAnimatedPaneItems(CStatusBar& bar);
};

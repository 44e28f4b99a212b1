// AF_CComboBoxEx: an owner-drawn look-ahead combo box whose items can be disabled (drawn
// grey, never left selected, skipped by the arrow keys) and can carry a 16 by 16 icon. Its
// drop-down list is widened to its widest item, or given a horizontal scroll extent.
//
// The disabled flags and image indexes travel with their items: an item inserted in the
// middle of the list (or at its sorted place) gets fresh entries at its index, and a deleted
// item takes its entries with it, so every item keeps its own state.
#pragma once

#include <vector>

#include "controls/combos/look_ahead_combo_box.h"
#include "mfc/collections.h"
#include "mfc/image_list.h"

class AF_CComboBoxEx : public AF_CLookAheadEditComboBox {
public:
    AF_CComboBoxEx();
    ~AF_CComboBoxEx() override;

    // ---- items ----
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    // The item and its disabled flag; CB_ERR when the item could not be added.
    int AddString(LPCWSTR text, int disabled);
    int InsertString(int index, LPCWSTR text, int disabled);
    int DeleteStringDisabled(UINT index);

    // ---- disabled items ----
    void DisableItem(int index, int disabled);
    // A negative index raises the framework's invalid-argument exception.
    BOOL IsItemDisabled(int index);
    // Inserts a flag; the later flags move up by one.
    void InsertDisableItem(int index, int disabled);

    // ---- icons ----
    // Appends the icon to the image list (made on first use); its image index.
    int AddImageToList(HICON icon);
    // Gives the item that image (-1: none).
    void AddIndexToImageList(int item, int image);
    // The item shows no icon any more.
    void RemoveIndexFromImageList(int item);
    bool IsUsingImageList() const { return m_imageList.GetSafeHandle() != nullptr; }
    CImageList& GetImageList() { return m_imageList; }
    // The item's image index, -1 for none (also for an item without an entry).
    int GetItemImage(int item) const;

    void SetShowScrollbar(int show) { m_bShowScrollbar = show; }
    int GetLastAllowedSelection() const { return m_nLastAllowedSel; }

    // A case-insensitive prefix search from start.
    virtual int FindStringEx(int start, LPCWSTR text) const;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // Sizes the drop-down list for its items, each time it asks for its colours.
    virtual void SetupHorzScrollExtent(HWND list);
    BOOL IsListboxShowingScrollBar(HWND list);
    // The measured item texts are kept until the items or the font change.
    void InvalidateItemWidths() { m_itemWidthsValid = false; }
    // The text width of every item (CB_GETLBTEXT) with the font selected into dc.
    const std::vector<int>& ItemTextWidths(HWND list, HDC dc, HFONT font);

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnSetCurrentSelection(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSelectionChangeReflect();
    afx_msg LRESULT OnItemInserted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnItemDeleted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnContentReset(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnItemsChanged(WPARAM wParam, LPARAM lParam);

    CByteArray m_disabled;
    BOOL m_bShowScrollbar;
    int m_nLastAllowedSel;
    BYTE m_lastKey;
    CImageList m_imageList;
    CArray<int, int> m_imageIndexes;

    DECLARE_MESSAGE_MAP()

private:
    static constexpr BYTE kNoKey = 0xFF;
    // Text widths of the items as measured with m_measuredFont.
    std::vector<int> m_itemWidths;
    HFONT m_measuredFont;
    bool m_itemWidthsValid;
    void SelectAllowed(int selection);
};

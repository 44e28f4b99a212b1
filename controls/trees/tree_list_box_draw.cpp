// Drawing of the tree list box's rows: expand boxes, tree lines, images and text columns.
#include <cstring>
#include <vector>

#include "controls/trees/tree_columns.h"
#include "controls/trees/tree_list_box.h"
#include "controls/trees/tree_row_layout.h"
#include "foundation/dc_scope.h"
#include "win32/gdi.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

using qv::trees::kImageGap;
constexpr COLORREF kTreeLineColor = RGB(128, 128, 128);
const CString kClippedMark(u" ... ");

int TextWidth(HDC dc, const CString& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    return size.cx;
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    // An image can push x past the next tab stop, which gives a cell whose left is beyond its
    // right; such a rectangle is dropped before a brush is made.
    if (right <= left || bottom <= top) return;
    qv::GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush.Get());
}

// The first column's empty text still counts as the first column.
bool IsDrawable(const std::vector<CString>& columns, std::size_t c) { return c < columns.size(); }

}  // namespace

void QV_CTreeListBox::MeasureItem(LPMEASUREITEMSTRUCT) {
    // Rows keep the list box's default height.
}

// Keyed by what the control's font is, not by its handle, which a new font may take over.
HFONT QV_CTreeListBox::HeaderFont() {
    HFONT controlFont = m_hWnd ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    LOGFONTW lf{};
    // WM_GETFONT answers null while the control uses the system font, so that font is described
    // instead.
    if (!controlFont || GetObjectW(controlFont, sizeof lf, &lf) == 0) GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    if (m_headerFont && std::memcmp(&lf, &m_headerFontSource, sizeof lf) == 0) return m_headerFont.Get();
    // Stored while lf still holds the control's own weight: with FW_BOLD already set, the next
    // comparison would fail for a control font of normal weight, and the font would be made again
    // for every header row drawn.
    m_headerFontSource = lf;
    lf.lfWeight = FW_BOLD;
    m_headerFont.Reset(CreateFontIndirectW(&lf));
    return m_headerFont.Get();
}

void QV_CTreeListBox::DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The expand box of a node with children, and the tree lines: those of a node with children
// whatever the draw-tree-lines flag says, those of a leaf only with the tree lines on.
void QV_CTreeListBox::DrawBoxAndLines(HDC dc, const RECT& r, int row, CTreeNode* node,
                                      const qv::trees::TreeRowLayout& layout) {
    const int level = node->GetLevel();
    const bool treeLines = m_bDrawTreeLines && node->DrawLines();
    const int m = r.top + (r.bottom - r.top) / 2;
    const int rows = RowCount();
    CTreeNode* previous = row > 0 ? NodeAt(row - 1) : nullptr;
    const bool lineFromAbove = row != 0 && !(previous && previous->IsSeparator());

    qv::GdiObject<HPEN> linePen(CreatePen(PS_SOLID, 0, kTreeLineColor));
    // Declared after the pen, so it is destroyed first: a pen must be out of the DC before it is
    // deleted.
    qv::SelectedObject selectedPen(dc, linePen.Get());
    const int lineX = layout.lineX;
    auto ancestorLines = [&] {
        // A node at level 2 asks about levels 1 and 0; a level's line is drawn where the helper
        // returns FALSE.
        for (int k = level - 1; k >= 0; --k) {
            const int x = layout.AncestorLineX(k);
            if (!IsHorizontalChildrenLineToBeDrawn(row, k)) DrawLine(dc, x, r.top, x, r.bottom);
        }
    };
    if (node->GetNumberOfChildren() > 0) {
        DrawLine(dc, lineX, m, layout.stubRight, m);
        if (lineFromAbove) DrawLine(dc, lineX, r.top, lineX, r.top + 4);
        // A root continues below its box unless it is the last root; a child unless it is
        // its parent's last child.
        bool continues;
        if (!node->GetParent()) {
            continues = m_roots.GetSize() > 0 && m_roots[m_roots.GetSize() - 1] != node;
        } else {
            continues = !node->IsLastNodeOfParent();
        }
        if (continues) DrawLine(dc, lineX, r.bottom, lineX, r.bottom - 4);
        ancestorLines();
        // Drawn after the lines so that the box lies over them. In a row from 40 to 56, m is 48
        // and the box starts at 41.
        ImageList_Draw(m_expandBoxes.GetSafeHandle(), node->IsExpanded() ? 1 : 0, dc, layout.indent, m - 7,
                       ILD_TRANSPARENT);
    } else if (treeLines) {
        DrawLine(dc, lineX, m, layout.stubRight, m);
        if (lineFromAbove) DrawLine(dc, lineX, r.top, lineX, m);
        // A root has no parent to ask, so lastChild is false for it. The last root, when it is a
        // leaf, is also the last row, and the row test below ends its line.
        bool lastChild = node->GetParent() && node->IsLastNodeOfParent();
        if (row != rows - 1 && !lastChild) DrawLine(dc, lineX, m, lineX, r.bottom);
        ancestorLines();
    }
}

// Paints in layers: the whole row, the box and lines, the background of the text part, the
// columns, then the focus frame. Later layers cover earlier ones, so the order must stay.
void QV_CTreeListBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    HDC dc = drawItem->hDC;
    const RECT r = drawItem->rcItem;
    const int row = static_cast<int>(drawItem->itemID);
    CTreeNode* node = reinterpret_cast<CTreeNode*>(drawItem->itemData);
    if (!node) return;

    if (node->IsSeparator()) {
        qv::GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT)));
        qv::SelectedObject selected(dc, pen.Get());
        DrawLine(dc, r.left, r.top + 6, r.right, r.top + 6);
        DrawLine(dc, r.left, r.top + 8, r.right, r.top + 8);
        return;
    }

    const bool windowEnabled = m_hWnd && ::IsWindowEnabled(m_hWnd);
    COLORREF background, textColour;
    // The highlight needs the focus, which is why OnSetFocus and OnKillFocus invalidate the whole
    // control. A selected header keeps the normal colours but still gets the focus frame below.
    if ((drawItem->itemState & ODS_SELECTED) != 0 && HasFocus() && !node->IsHeader()) {
        background = GetSysColor(COLOR_HIGHLIGHT);
        textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        background = GetSysColor(COLOR_WINDOW);
        bool enabled = IsItemEnabled(row, static_cast<LONG>(node->GetItemData())) && windowEnabled;
        textColour = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    }
    Fill(dc, r.left, r.top, r.right, r.bottom, GetSysColor(windowEnabled ? COLOR_WINDOW : COLOR_BTNFACE));

    const bool treeLines = m_bDrawTreeLines && node->DrawLines();
    // OnLButtonDown and OnLButtonDblClk test clicks against this same layout with left 0 and no
    // tree lines, so a box moved only here would no longer match its click area.
    const qv::trees::TreeRowLayout layout =
        qv::trees::LayoutTreeRow(r.left, m_nLeftGutter, node->GetLevel(), treeLines);
    DrawBoxAndLines(dc, r, row, node, layout);

    int x = layout.textLeft;
    int firstImage = node->IsExpanded() ? node->GetSelectedImageIndex(0) : node->GetImageIndex(0);
    int imageWidth = 0, imageHeight = 0;
    if (m_pImageList) ImageList_GetIconSize(m_pImageList->GetSafeHandle(), &imageWidth, &imageHeight);
    if (firstImage >= 0 && m_pImageList) {
        // Starts to the right of the first image, which keeps the plain row colour behind it even
        // when the row is highlighted.
        Fill(dc, x + imageWidth + 3, r.top, r.right, r.bottom, background);
    } else {
        Fill(dc, x - 2, r.top, r.right, r.bottom, background);
    }
    SetTextColor(dc, textColour);

    // Moves past the first column's image when one is drawn; without one the focus frame spans the
    // whole row, box and lines included.
    int focusLeft = r.left;
    DrawRowText(dc, r, node, x, background, focusLeft);

    if ((drawItem->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0) {
        RECT focus = r;
        focus.left = focusLeft;
        // Drawn by XOR: a second frame on the same pixels would erase the first, so this relies on
        // the row having just been repainted.
        DrawFocusRect(dc, &focus);
    }
}

void QV_CTreeListBox::DrawRowText(HDC dc, const RECT& r, CTreeNode* node, int x, COLORREF background, int& focusLeft) {
    const CString text = node->GetDisplayText();
    const std::vector<CString> columns = qv::detail::SplitAtTabs(text, true);
    const bool hasColumns = text.Find(u'\t') >= 0;
    const bool columnMode = m_bDisplayInColumns && hasColumns;
    const int stops = static_cast<int>(m_tabStops.GetSize());
    const bool expanded = node->IsExpanded() != FALSE;
    int imageWidth = 0, imageHeight = 0;
    if (m_pImageList) ImageList_GetIconSize(m_pImageList->GetSafeHandle(), &imageWidth, &imageHeight);

    HFONT boldFont = node->IsHeader() ? HeaderFont() : nullptr;

    int c = 0;
    int textEnd = x;
    for (; IsDrawable(columns, static_cast<std::size_t>(c)); ) {
        const CString& column = columns[static_cast<std::size_t>(c)];
        // Stop 0 is not used as a position, since the first column starts after the tree part.
        // With stops 0, 100 and 200, column 1 runs from 100 to 200 and column 2 from 200 to the
        // row's right edge.
        if (columnMode && c >= 1 && c < stops) x = m_tabStops[c];
        const int columnStart = x;
        int image = expanded ? node->GetSelectedImageIndex(c) : node->GetImageIndex(c);
        if (image >= 0 && m_pImageList) {
            ImageList_Draw(m_pImageList->GetSafeHandle(), image, dc, x, r.top, ILD_TRANSPARENT);
            x += (c > 0 && !columnMode) ? imageWidth : imageWidth + kImageGap;
            if (c == 0) focusLeft = x;
        }
        int right = (columnMode && c + 1 < stops) ? m_tabStops[c + 1] : r.right;
        Fill(dc, x, r.top, right, r.bottom, background);

        // Selected before the text is measured, so that the widths below belong to the font the
        // column is drawn in.
        qv::SelectedObject selectedFont(dc, boldFont);
        RECT cell{x, r.top, right, r.bottom};
        const UINT format = DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
        int width = TextWidth(dc, column);
        DrawTextW(dc, column, column.GetLength(), &cell, format);
        // With x at 116 and right at 200 there is room for 84 pixels: a text 90 wide is cut by the
        // cell, and the mark is then drawn over its last visible part.
        if (columnMode && width > right - x) {
            int markWidth = TextWidth(dc, kClippedMark);
            RECT mark{right - markWidth, r.top, right, r.bottom};
            DrawTextW(dc, kClippedMark, kClippedMark.GetLength(), &mark, format);
        }
        int spaceWidth = TextWidth(dc, CString(u" "));

        textEnd = x + width;
        if (columnMode) x = columnStart;
        ++c;
        if (c < stops && !columnMode) x += width + spaceWidth;
    }

    // Fewer columns than stops leave a stretch at the right. With stops 0, 100, 200 and 300 and
    // two columns, c ends at 2 and column 1 was filled up to 200, so this fills from 200 on.
    if (hasColumns && c < stops) {
        int from = columnMode ? m_tabStops[c] : textEnd;
        Fill(dc, from, r.top, r.right, r.bottom, background);
    }
}

// The layout engine over the sample project: a column of task rows whose cells hold program
// and routine pictures, a three-column multi-column of tags, a grid of data types with a
// hole and a quad of four pictures around a centre, with the cell, row and column outlines
// on and the region contributors framed by the region visitor. Beside it the same layout
// mirrored top to bottom by the inversion visitor, with the hit list at one point framed.
#include <memory>
#include <string>
#include <vector>

#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "layout/concrete_element.h"
#include "layout/layout_calc_bounding_rect_visitor.h"
#include "layout/layout_calc_region_visitor.h"
#include "layout/layout_cell.h"
#include "layout/layout_column.h"
#include "layout/layout_grid.h"
#include "layout/layout_hit_test_visitor.h"
#include "layout/layout_inversion_visitor.h"
#include "layout/layout_multi_column.h"
#include "layout/layout_quad_container.h"
#include "layout/layout_row.h"
#include "mfc/dc.h"
#include "mfc/window_dc.h"
#include "win32/drawing.h"

namespace gallery {
namespace {

// Builds the same tree of picture cells twice, at two panel origins, and paints both trees side by
// side. BuildLayout nests cells in rows, a multi-column, a grid and a quad under one root column,
// then has the root compute positions. The window's constructor does the rest of the geometry: it
// flips the second tree, collects region data from the first and stores the elements hit at one
// point of the flipped one. OnPaint only reads those results, so repainting does not move or flip
// anything again. Render opens the window, captures it and destroys it.
constexpr int kWidth = 384;
constexpr int kHeight = 248;
constexpr int kPanelTop = 28;
// Index 0 is the upright layout, 1 the mirrored one. The second panel ends at 202 + 170 = 372,
// leaving the same 12-pixel margin in the 384-pixel window as on the left.
constexpr int kPanelLeft[2] = {12, 202};
constexpr int kPanelWidth = 170;
constexpr int kPanelHeight = 176;
constexpr int kInset = 10;
// A COLORREF is laid out as 0x00BBGGRR, so this is red 255, green 128, blue 0.
constexpr COLORREF kHitFrame = 0x0080FF;  // orange

// One of the project's pictures, 16 x 16, drawn upright at its (normalised) rectangle.
class ProjectPicture : public QV_CConcreteElement {
public:
    // The image list is borrowed, not copied, and must outlive the picture.
    ProjectPicture(CImageList* images, int image) : m_Images(images), m_Image(image), m_Rect(0, 0, 16, 16) {}
    CSize RecalcSize() override { return CSize(16, 16); }
    CRect GetObjectRect() override { return m_Rect; }
    // Stored exactly as given, even with top below bottom, so whoever reads it back through
    // GetObjectRect has to normalise it before drawing.
    void SetObjectRect(CRect rect) override { m_Rect = rect; }

protected:
    void OnDraw(CDC* dc) override {
        if (!GetVisibility() || !dc) return;
        CRect r = m_Rect;
        // A flipped rectangle can have its edges swapped. With top 40 and bottom 24, drawing at
        // r.top unnormalised would put the picture 16 pixels too low.
        r.NormalizeRect();
        m_Images->Draw(dc->GetSafeHdc(), m_Image, POINT{r.left, r.top}, ILD_TRANSPARENT);
    }

private:
    CImageList* m_Images;
    int m_Image;
    CRect m_Rect;
};

// Wraps a new picture in a new cell with a 3-pixel margin on each side. With `region` set, the
// cell counts as a contributor when the region visitor walks the tree.
QV_CLayoutCell* Cell(CImageList* images, int image, bool region = false) {
    auto* cell = new QV_CLayoutCell(new ProjectPicture(images, image), nullptr, 5, CRect(3, 3, 3, 3));
    if (region) cell->SetRegionModifier(QV_LayoutDefs::REGION_MODIFIER_ON);
    return cell;
}

// One task picture, one program picture, then the routines. Only the first routine cell is a
// region contributor; with zero routines the row has none.
QV_CLayoutRow* TaskRow(CImageList* images, int routines) {
    auto* row = new QV_CLayoutRow();
    row->AddElement(Cell(images, kTaskImage));
    row->AddElement(Cell(images, kProgramImage));
    for (int i = 0; i < routines; ++i) row->AddElement(Cell(images, kRoutineImage, i == 0));
    return row;
}

// The picture of the sample project, its top-left corner at `origin`.
std::unique_ptr<QV_CLayoutColumn> BuildLayout(CImageList* images, CPoint origin) {
    // Only the root is held by a smart pointer. The elements below it are passed to their parents
    // as raw pointers, and nothing in this function deletes them.
    auto root = std::make_unique<QV_CLayoutColumn>();
    root->AddElement(TaskRow(images, 3));
    root->AddElement(TaskRow(images, 2));

    // Eight cells do not divide evenly into three columns, and the fifth carries a different
    // picture. The region modifier is set on the container itself, not on its cells.
    auto* tags = new QV_CLayoutMultiColumn(nullptr, 3);
    for (int i = 0; i < 8; ++i) tags->AddElement(Cell(images, i == 4 ? kDataTypeImage : kTagImage));
    tags->SetRegionModifier(QV_LayoutDefs::REGION_MODIFIER_ON);
    root->AddElement(tags);

    auto* bottom = new QV_CLayoutRow();
    auto* types = new QV_CLayoutGrid();
    // Adds (0,0), (0,1), (1,0), (2,0) and (2,1): five cells for six grid positions.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            if (x == 1 && y == 1) continue;  // the hole
            types->AddElement(Cell(images, kDataTypeImage), x, y);
        }
    }
    bottom->AddElement(types);
    auto* quad = new QV_CLayoutQuadContainer(CSize(0, 0), CSize(8, 8));
    quad->SetElement(QV_CLayoutQuadContainer::QUADRANT_TOP_LEFT, Cell(images, kControllerImage));
    quad->SetElement(QV_CLayoutQuadContainer::QUADRANT_TOP_RIGHT, Cell(images, kOpenProgramImage));
    quad->SetElement(QV_CLayoutQuadContainer::QUADRANT_BOTTOM_LEFT, Cell(images, kRoutineImage));
    quad->SetElement(QV_CLayoutQuadContainer::QUADRANT_BOTTOM_RIGHT, Cell(images, kTagImage, true));
    bottom->AddElement(quad);
    root->AddElement(bottom);

    // Only the origin matters here; the size starts at 0 x 0. The recalculation comes after every
    // element has been added, since the positions depend on the complete tree.
    root->SetLayoutRect(CRect(origin, CSize(0, 0)));
    root->RecalcLayout(nullptr);
    return root;
}

// The first matching cast wins, so a class derived from another one listed here must be tested
// before it. Whatever matches none of them is reported as a quad.
const char16_t* KindOf(QV_CLayoutElement* e) {
    if (dynamic_cast<QV_CConcreteElement*>(e)) return u"picture";
    if (dynamic_cast<QV_CLayoutCell*>(e)) return u"cell";
    if (dynamic_cast<QV_CLayoutMultiColumn*>(e)) return u"multi-column";
    if (dynamic_cast<QV_CLayoutRow*>(e)) return u"row";
    if (dynamic_cast<QV_CLayoutColumn*>(e)) return u"column";
    if (dynamic_cast<QV_CLayoutGrid*>(e)) return u"grid";
    return u"quad";
}

// The static_cast is unchecked: an element that is not a picture must be a container, and null is
// not allowed. The result may be unnormalised after mirroring.
CRect RectOf(QV_CLayoutElement* e) {
    if (auto* c = dynamic_cast<QV_CConcreteElement*>(e)) return c->GetObjectRect();
    return static_cast<QV_CLayoutElementContainer*>(e)->GetLayoutRect();
}

// Prepares both layouts and the hit list on construction, before a window exists, and draws them
// on each WM_PAINT.
class LayoutWindow : public SceneWindow {
public:
    LayoutWindow() {
        MakeProjectImages(m_Images);
        const CPoint inset(kInset, kInset);
        m_Plain = BuildLayout(&m_Images, CPoint(kPanelLeft[0], kPanelTop) + inset);
        m_Mirrored = BuildLayout(&m_Images, CPoint(kPanelLeft[1], kPanelTop) + inset);
        // The box is measured while the layout is still upright. Flipping about the box's own
        // centre keeps the mirrored layout in the place it already occupied on its panel.
        QV_CLayoutCalcBoundingRectVisitor bound;
        m_Mirrored->Accept(&bound);
        const CPoint centre = bound.GetBoundingRect().CenterPoint();
        QV_CLayoutInversionVisitor invert(centre);
        m_Mirrored->Accept(&invert);
        // Kept as a member because OnPaint draws the collected region later; the mirrored tree is
        // not visited.
        m_Region = std::make_unique<QV_CLayoutCalcRegionVisitor>();
        m_Plain->Accept(m_Region.get());
        // A point on the first routine of the first task, which the mirror puts at the bottom.
        m_HitPoint = CPoint(kPanelLeft[1] + kInset + 55, kPanelTop + kInset + 11);
        // Applies the same reflection to the point as to the layout: with a centre at y = 110, the
        // point's 49 becomes 171. The hit test has to run after the inversion to find the elements
        // there.
        m_HitPoint.y = 2 * centre.y - m_HitPoint.y;
        QV_CLayoutHitTestVisitor hit(m_HitPoint, nullptr);
        m_Mirrored->Accept(&hit);
        std::unique_ptr<QV_CLayoutHitTestVisitor::Iterator> it(hit.CreateIterator());
        for (it->First(); !it->IsDone(); it->Next()) m_Hits.push_back(it->GetCurrent());
    }

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        HDC hdc = dc.GetSafeHdc();
        HGDIOBJ oldFont = ::SelectObject(hdc, DialogFont());
        ::SetBkMode(hdc, TRANSPARENT);
        const char16_t* titles[2] = {u"Outlines on, region framed", u"Mirrored, hits at one point"};
        for (int i = 0; i < 2; ++i) {
            // The caption's rectangle ends at y = 24, clear of the sunken edge, which starts at
            // 26.
            RECT label{kPanelLeft[i], 8, kPanelLeft[i] + kPanelWidth, kPanelTop - 4};
            ::DrawTextW(hdc, titles[i], -1, &label, DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
            CRect panel(kPanelLeft[i], kPanelTop, kPanelLeft[i] + kPanelWidth, kPanelTop + kPanelHeight);
            ::FillRect(hdc, &panel, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            // The edge is two pixels thick, so growing the rectangle by two keeps it outside the
            // white area.
            CRect edge = panel;
            edge.InflateRect(2, 2);
            ::DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
        }
        // These flags are static and shared by all cells, rows and columns, so they are switched
        // off again after drawing; otherwise layouts drawn later would show outlines too. The
        // region goes on after the plain layout so that its frames lie on top.
        QV_CLayoutCell::m_ShowOutline = true;
        QV_CLayoutRow::m_ShowOutline = true;
        QV_CLayoutColumn::m_ShowOutline = true;
        m_Plain->Draw(&dc);
        m_Region->Draw(&dc);
        m_Mirrored->Draw(&dc);
        QV_CLayoutCell::m_ShowOutline = false;
        QV_CLayoutRow::m_ShowOutline = false;
        QV_CLayoutColumn::m_ShowOutline = false;

        // The hits, innermost first, framed and listed.
        CPen pen(PS_SOLID, 1, kHitFrame);
        CPen* oldPen = dc.SelectObject(&pen);
        // Without the null brush, Rectangle would fill each frame and hide the pictures beneath
        // it.
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        for (QV_CLayoutElement* e : m_Hits) {
            CRect r = RectOf(e);
            // Must precede the inflation, which would shrink a rectangle whose edges are swapped.
            r.NormalizeRect();
            r.InflateRect(1, 1);
            dc.Rectangle(&r);
        }
        // LineTo leaves out its end point, so going from -4 to +5 draws nine pixels, centred on
        // the hit point.
        dc.MoveTo(m_HitPoint.x - 4, m_HitPoint.y);
        dc.LineTo(m_HitPoint.x + 5, m_HitPoint.y);
        dc.MoveTo(m_HitPoint.x, m_HitPoint.y - 4);
        dc.LineTo(m_HitPoint.x, m_HitPoint.y + 5);
        // The pen is a local object and must be out of the device context before it is destroyed.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);

        std::u16string list = u"Hits: ";
        // The separator goes before each entry but the first, so a picture inside a cell would
        // read "Hits: picture, cell".
        for (std::size_t i = 0; i < m_Hits.size(); ++i) list += (i ? u", " : u"") + std::u16string(KindOf(m_Hits[i]));
        RECT text{kPanelLeft[1], kPanelTop + kPanelHeight + 8, kWidth - 8, kHeight - 4};
        ::DrawTextW(hdc, list.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK);
        RECT note{kPanelLeft[0], kPanelTop + kPanelHeight + 8, kPanelLeft[0] + kPanelWidth, kHeight - 4};
        ::DrawTextW(hdc, u"Task rows, tags in three columns, data types with a hole, a quad", -1, &note,
                    DT_LEFT | DT_TOP | DT_WORDBREAK);
        ::SelectObject(hdc, oldFont);
    }
    DECLARE_MESSAGE_MAP()

private:
    // Declared before the layouts, and so destroyed after them, because their pictures point to
    // this list.
    CImageList m_Images;
    std::unique_ptr<QV_CLayoutColumn> m_Plain;
    std::unique_ptr<QV_CLayoutColumn> m_Mirrored;
    std::unique_ptr<QV_CLayoutCalcRegionVisitor> m_Region;
    CPoint m_HitPoint;
    // Borrowed pointers into m_Mirrored; they become invalid if that tree is rebuilt or released.
    std::vector<QV_CLayoutElement*> m_Hits;
};

BEGIN_MESSAGE_MAP(LayoutWindow, SceneWindow)
    ON_WM_PAINT()
END_MESSAGE_MAP()

qvtest::Image Render() {
    // The constructor has finished all layout work before Open, so the first paint finds complete
    // data.
    LayoutWindow window;
    window.Open(u"Layout Engine", kWidth, kHeight);
    qvtest::Image image = window.Capture();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"layout", "Layout engine",
                           "Cells of project pictures in task rows, a three-column multi-column of tags, a grid of "
                           "data types with a hole and a quad around a centre, with cell (grey), row (blue) and column "
                           "(green) outlines and the region contributors framed in red; beside it the same layout "
                           "mirrored by the inversion visitor, with the hit list at one point framed in orange.",
                           &Render});

}  // namespace
}  // namespace gallery

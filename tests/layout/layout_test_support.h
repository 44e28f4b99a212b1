// Concrete elements and decorators of the layout tests: an element that draws a filled
// rectangle of its own colour and counts its instances, and a decorator that records calls.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "layout/concrete_element.h"
#include "layout/layout_cell.h"
#include "layout/layout_column.h"
#include "layout/layout_container_decorator.h"
#include "layout/layout_element_container.h"
#include "layout/layout_row.h"
#include "mfc/dc.h"

// Readable failures.
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CSize& s, std::ostream* os) { *os << "(" << s.cx << " x " << s.cy << ")"; }
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace layout_test {

// A picture-like element: with `measureHidden` it measures its size even when hidden (as an
// icon does), otherwise (0, 0) when hidden (as a bitmap does).
class Box : public QV_CConcreteElement {
public:
    explicit Box(CSize size, bool flexible = true, bool measureHidden = true, COLORREF colour = 0x808080)
        : m_Size(size), m_Rect(CPoint(0, 0), size), m_MeasureHidden(measureHidden), m_Colour(colour) {
        SetFlexible(flexible, flexible);
        ++s_Live;
    }
    Box(const Box& other) : QV_CConcreteElement(other), m_Size(other.m_Size), m_Rect(other.m_Rect), m_MeasureHidden(other.m_MeasureHidden),
                            m_Colour(other.m_Colour) {
        ++s_Live;
    }
    ~Box() override { --s_Live; }

    CSize RecalcSize() override {
        if (!GetVisibility() && !m_MeasureHidden) return CSize(0, 0);
        return m_MeasuresItsSize ? m_Size : m_Rect.Size();
    }
    // Measures the size it was made with, whatever rectangle a resizing cell gives it (as an
    // icon does).
    void MeasureItsSize() { m_MeasuresItsSize = true; }
    CRect GetObjectRect() override { return m_Rect; }
    void SetObjectRect(CRect rect) override { m_Rect = rect; }

    std::vector<QV_LayoutDefs::VISIBILITY> m_VisibilityChanges;
    static int s_Live;

protected:
    void OnDraw(CDC* dc) override {
        if (!GetVisibility() || !dc) return;
        CRect r = m_Rect;
        r.NormalizeRect();
        dc->FillSolidRect(&r, m_Colour);
    }
    void OnLayoutVisibilityChanged(QV_LayoutDefs::VISIBILITY v) override { m_VisibilityChanges.push_back(v); }

private:
    CSize m_Size;
    CRect m_Rect;
    bool m_MeasuresItsSize = false;
    bool m_MeasureHidden;
    COLORREF m_Colour;
};

class RecordingDecorator : public QV_CLayoutContainerDecorator {
public:
    explicit RecordingDecorator(std::vector<std::string>* log, int* deleted = nullptr) : m_Log(log), m_Deleted(deleted) {}
    ~RecordingDecorator() override {
        if (m_Deleted) ++*m_Deleted;
    }
    void PreDraw(CDC*, QV_CLayoutElementContainer*) override { m_Log->push_back("pre"); }
    void PostDraw(CDC*, QV_CLayoutElementContainer*) override { m_Log->push_back("post"); }

private:
    std::vector<std::string>* m_Log;
    int* m_Deleted;
};

// A cell of a box; bitmap-like boxes are not flexible.
inline QV_CLayoutCell* CellOf(CSize size, bool flexible = true) { return new QV_CLayoutCell(new Box(size, flexible)); }

inline Box* BoxIn(QV_CLayoutCell* cell) { return static_cast<Box*>(cell->GetElement()); }

// Restores the process-wide settings each test may change.
struct LayoutStatics {
    LayoutStatics() { Reset(); }
    ~LayoutStatics() { Reset(); }
    static void Reset() {
        QV_CLayoutCell::m_GridSize = 1;
        QV_CLayoutCell::m_ShowOutline = false;
        QV_CLayoutRow::m_ShowOutline = false;
        QV_CLayoutColumn::m_ShowOutline = false;
    }
};

}  // namespace layout_test

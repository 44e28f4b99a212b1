// Lines from the current position and polylines.
#include "stroke.h"
#include "win32/drawing.h"

using namespace win32::detail;

namespace {

POINT Surf(const DrawTarget& t, POINT p) { return POINT{t.Sx(p.x), t.Sy(p.y)}; }

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DcState* s = DcStateOf(hdc);
    if (!s) return FALSE;
    if (previous) *previous = s->position;
    s->position = POINT{x, y};
    Record(hdc, "MoveToEx", {x, y});
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "LineTo", {t.State().position.x, t.State().position.y, x, y});
    Stroker s(t, SelectedPen(t.Dc()));
    s.Segment(Surf(t, t.State().position), Surf(t, POINT{x, y}));
    t.State().position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    if (!points || count < 2) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "Polyline", {count, points[0].x, points[0].y, points[count - 1].x, points[count - 1].y});
    Stroker s(t, SelectedPen(t.Dc()));
    for (int i = 1; i < count; ++i) s.Segment(Surf(t, points[i - 1]), Surf(t, points[i]));
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
    if (!points) return FALSE;
    DrawTarget t(hdc);
    if (!t.Ok()) return FALSE;
    Record(hdc, "PolylineTo", {count});
    Stroker s(t, SelectedPen(t.Dc()));
    POINT from = t.State().position;
    for (DWORD i = 0; i < count; ++i) {
        s.Segment(Surf(t, from), Surf(t, points[i]));
        from = points[i];
    }
    t.State().position = from;
    return TRUE;
}

// Region handles.
#include "internal.h"
#include "win32/error_codes.h"
#include "win32/regions.h"

using namespace win32::detail;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return CreateRegionHandle(Region::FromRect(NormalizedRect(RECT{left, top, right, bottom})));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return CreateRegionHandle(EllipseRegion(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    if (!rect) return nullptr;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int widthEllipse, int heightEllipse) {
    return CreateRegionHandle(RoundRectRegion(left, top, right, bottom, widthEllipse, heightEllipse));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    INT counts[1] = {count};
    return CreateRegionHandle(PolygonRegion(points, counts, 1, fillMode));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    Region* d = RegionOf(dest);
    Region* a = RegionOf(src1);
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        *d = *a;
        return d->Type();
    }
    Region* b = RegionOf(src2);
    if (!b) return ERROR;
    *d = Region::Combine(*a, *b, mode);
    return d->Type();
}

int OffsetRgn(HRGN rgn, int x, int y) {
    Region* r = RegionOf(rgn);
    if (!r) return ERROR;
    r->Offset(x, y);
    return r->Type();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    Region* r = RegionOf(rgn);
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    Region* r = RegionOf(rgn);
    if (!r || !rect) return FALSE;
    return r->Intersects(NormalizedRect(*rect)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
    Region* r = RegionOf(rgn);
    if (!r || !rect) return ERROR;
    *rect = r->Box();
    return r->Type();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    Region* ra = RegionOf(a);
    Region* rb = RegionOf(b);
    if (!ra || !rb) return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    Region* r = RegionOf(rgn);
    if (!r) return FALSE;
    *r = Region::FromRect(NormalizedRect(RECT{left, top, right, bottom}));
    return TRUE;
}

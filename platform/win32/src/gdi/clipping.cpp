// Clip regions of device contexts.
#include "internal.h"
#include "win32/device_context.h"
#include "win32/error_codes.h"
#include "win32/regions.h"

using namespace win32::detail;

namespace {

// The region the context can draw in, in its device coordinates (used where it has no clip).
Region DeviceArea(const DcObject& dc) {
    if (!dc.surface) return Region{};
    Region r = Region::FromRect(RECT{0, 0, dc.surface->Width(), dc.surface->Height()});
    if (dc.deviceClip) r = Region::Combine(r, *dc.deviceClip, RGN_AND);
    r.Offset(-dc.origin.x, -dc.origin.y);
    return r;
}

int ClipType(const DcObject& dc) {
    Region r = EffectiveClip(dc);
    return r.Type();
}

RECT DeviceRect(const DcState& s, int left, int top, int right, int bottom) {
    POINT a = LogicalToDevice(s, POINT{left, top});
    POINT b = LogicalToDevice(s, POINT{right, bottom});
    return NormalizedRect(RECT{a.x, a.y, b.x, b.y});
}

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    auto dc = GetDc(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return ERROR;
    }
    DcState& s = dc->state;
    if (!rgn) {
        // Only RGN_COPY takes a null region: it removes the clip region.
        if (mode != RGN_COPY) return ERROR;
        s.clip.reset();
        return ClipType(*dc);
    }
    Region* r = RegionOf(rgn);
    if (!r) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (mode == RGN_COPY) {
        s.clip = *r;
    } else {
        Region current = s.clip ? *s.clip : DeviceArea(*dc);
        s.clip = Region::Combine(current, *r, mode);
    }
    return ClipType(*dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = GetDc(hdc);
    if (!dc) return ERROR;
    DcState& s = dc->state;
    Region current = s.clip ? *s.clip : DeviceArea(*dc);
    s.clip = current.Intersect(DeviceRect(s, left, top, right, bottom));
    return ClipType(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = GetDc(hdc);
    if (!dc) return ERROR;
    DcState& s = dc->state;
    Region current = s.clip ? *s.clip : DeviceArea(*dc);
    s.clip = Region::Combine(current, Region::FromRect(DeviceRect(s, left, top, right, bottom)), RGN_DIFF);
    return ClipType(*dc);
}

int OffsetClipRgn(HDC hdc, int x, int y) {
    auto dc = GetDc(hdc);
    if (!dc) return ERROR;
    if (dc->state.clip) dc->state.clip->Offset(x, y);
    return ClipType(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect) {
    auto dc = GetDc(hdc);
    if (!dc || !rect) return ERROR;
    Region r = EffectiveClip(*dc);
    RECT b = r.Box();
    // Surface to logical coordinates.
    const DcState& s = dc->state;
    LONG dx = dc->origin.x - s.windowOrg.x + s.viewportOrg.x;
    LONG dy = dc->origin.y - s.windowOrg.y + s.viewportOrg.y;
    if (r.Empty()) *rect = RECT{0, 0, 0, 0};
    else *rect = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    return r.Type();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
    auto dc = GetDc(hdc);
    Region* target = RegionOf(rgn);
    if (!dc || !target) return -1;
    if (!dc->state.clip) return 0;
    *target = *dc->state.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DrawTarget t(hdc, false);
    if (!t.Ok()) return -1;
    return t.Visible(t.Sx(x), t.Sy(y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
    DrawTarget t(hdc, false);
    if (!t.Ok() || !rect) return FALSE;
    RECT r = NormalizedRect(*rect);
    RECT s{t.Sx(r.left), t.Sy(r.top), t.Sx(r.right), t.Sy(r.bottom)};
    return t.Clip().Intersects(s) ? TRUE : FALSE;
}

// The drawing state of device contexts: colours, modes, origins and positions.
#include <utility>

#include "internal.h"
#include "win32/device_context.h"
#include "win32/error_codes.h"

using namespace win32::detail;

namespace {

template <typename T, typename F>
T Update(HDC hdc, T failure, F&& fn) {
    auto dc = GetDc(hdc);
    if (!dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    return fn(dc->state);
}

BOOL SetPoint(HDC hdc, POINT DcState::*member, int x, int y, LPPOINT previous, bool relative) {
    return Update(hdc, FALSE, [&](DcState& s) {
        POINT& p = s.*member;
        if (previous) *previous = p;
        p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
        return TRUE;
    });
}

BOOL GetPoint(HDC hdc, POINT DcState::*member, LPPOINT out) {
    if (!out) return FALSE;
    return Update(hdc, FALSE, [&](DcState& s) {
        *out = s.*member;
        return TRUE;
    });
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return Update(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.textColor, color); });
}
COLORREF GetTextColor(HDC hdc) { return Update(hdc, CLR_INVALID, [](DcState& s) { return s.textColor; }); }
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return Update(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.bkColor, color); });
}
COLORREF GetBkColor(HDC hdc) { return Update(hdc, CLR_INVALID, [](DcState& s) { return s.bkColor; }); }

int SetBkMode(HDC hdc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Update(hdc, 0, [&](DcState& s) { return std::exchange(s.bkMode, mode); });
}
int GetBkMode(HDC hdc) { return Update(hdc, 0, [](DcState& s) { return s.bkMode; }); }

int SetROP2(HDC hdc, int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Update(hdc, 0, [&](DcState& s) { return std::exchange(s.rop2, rop2); });
}
int GetROP2(HDC hdc) { return Update(hdc, 0, [](DcState& s) { return s.rop2; }); }

int SetStretchBltMode(HDC hdc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Update(hdc, 0, [&](DcState& s) { return std::exchange(s.stretchMode, mode); });
}
int GetStretchBltMode(HDC hdc) { return Update(hdc, 0, [](DcState& s) { return s.stretchMode; }); }

int SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Update(hdc, 0, [&](DcState& s) { return std::exchange(s.polyFillMode, mode); });
}
int GetPolyFillMode(HDC hdc) { return Update(hdc, 0, [](DcState& s) { return s.polyFillMode; }); }

UINT SetTextAlign(HDC hdc, UINT align) {
    return Update(hdc, GDI_ERROR, [&](DcState& s) { return std::exchange(s.textAlign, align); });
}
UINT GetTextAlign(HDC hdc) { return Update(hdc, GDI_ERROR, [](DcState& s) { return s.textAlign; }); }

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
    return Update(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.dcBrushColor, color); });
}
COLORREF GetDCBrushColor(HDC hdc) { return Update(hdc, CLR_INVALID, [](DcState& s) { return s.dcBrushColor; }); }
COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
    return Update(hdc, CLR_INVALID, [&](DcState& s) { return std::exchange(s.dcPenColor, color); });
}
COLORREF GetDCPenColor(HDC hdc) { return Update(hdc, CLR_INVALID, [](DcState& s) { return s.dcPenColor; }); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return SetPoint(hdc, &DcState::brushOrg, x, y, previous, false);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &DcState::brushOrg, origin); }
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) { return GetPoint(hdc, &DcState::position, position); }

int SetMapMode(HDC hdc, int mode) {
    if (mode != MM_TEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Update(hdc, 0, [&](DcState& s) { return std::exchange(s.mapMode, mode); });
}
int GetMapMode(HDC hdc) { return Update(hdc, 0, [](DcState& s) { return s.mapMode; }); }

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return SetPoint(hdc, &DcState::viewportOrg, x, y, previous, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
    return SetPoint(hdc, &DcState::viewportOrg, dx, dy, previous, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return SetPoint(hdc, &DcState::windowOrg, x, y, previous, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
    return SetPoint(hdc, &DcState::windowOrg, dx, dy, previous, true);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    if (!points || count < 0) return FALSE;
    return Update(hdc, FALSE, [&](DcState& s) {
        for (int i = 0; i < count; ++i) points[i] = LogicalToDevice(s, points[i]);
        return TRUE;
    });
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    if (!points || count < 0) return FALSE;
    return Update(hdc, FALSE, [&](DcState& s) {
        for (int i = 0; i < count; ++i) {
            points[i].x = points[i].x - s.viewportOrg.x + s.windowOrg.x;
            points[i].y = points[i].y - s.viewportOrg.y + s.windowOrg.y;
        }
        return TRUE;
    });
}

BOOL GetDCOrgEx(HDC hdc, LPPOINT origin) {
    auto dc = GetDc(hdc);
    if (!dc || !origin) return FALSE;
    *origin = dc->origin;
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DrawTarget t(hdc, false);
    if (!t.Ok()) return CLR_INVALID;
    LONG sx = t.Sx(x), sy = t.Sy(y);
    if (!t.Visible(sx, sy)) return CLR_INVALID;
    return ColorFromPixel(t.Pixels().Get(sx, sy) & 0x00FFFFFF);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DrawTarget t(hdc);
    if (!t.Ok()) return static_cast<COLORREF>(-1);
    Record(hdc, "SetPixel", {x, y, color});
    LONG sx = t.Sx(x), sy = t.Sy(y);
    if (!t.Visible(sx, sy)) return static_cast<COLORREF>(-1);
    DWORD p = t.DevicePixel(color);
    t.Pixels().Set(sx, sy, p);
    return ColorFromPixel(p);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    return SetPixel(hdc, x, y, color) != static_cast<COLORREF>(-1) ? TRUE : FALSE;
}

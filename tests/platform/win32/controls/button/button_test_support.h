// A visible parent window that records, in order, what its BUTTON and STATIC children send it
// (commands, owner-draw items, colour requests) and answers the colour requests with a brush
// of its own; and a fixture creating controls under it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/user/control_parent_support.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/button.h"
#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/painting.h"
#include "win32/static_control.h"
#include "win32/user.h"

namespace button_test {

using control_test::Command;

// One message the parent received: WM_COMMAND (code), WM_DRAWITEM (action, state) or a
// WM_CTLCOLOR* request (dc and control).
struct Event {
    UINT msg;
    WORD code = 0;
    UINT action = 0;
    UINT state = 0;
    HDC dc = nullptr;
    HWND from = nullptr;
    bool operator==(const Event&) const = default;
};

struct Parent {
    std::vector<Event> events;
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<UINT> mouse;  // the parent's own button presses
    std::vector<LRESULT> checks;  // the sender's BM_GETCHECK as each command arrives
    HBRUSH brush = nullptr;    // the answer to WM_CTLCOLORSTATIC and WM_CTLCOLORBTN
    COLORREF ink = RGB(0, 0, 0);

    std::vector<WORD> Codes() const {
        std::vector<WORD> out;
        for (const Event& e : events)
            if (e.msg == WM_COMMAND) out.push_back(e.code);
        return out;
    }
    std::vector<std::pair<UINT, UINT>> Draws() const {  // (action, state) of each WM_DRAWITEM
        std::vector<std::pair<UINT, UINT>> out;
        for (const DRAWITEMSTRUCT& d : draws) out.emplace_back(d.itemAction, d.itemState);
        return out;
    }
    std::vector<UINT> ColourRequests() const {
        std::vector<UINT> out;
        for (const Event& e : events)
            if (e.msg == WM_CTLCOLORBTN || e.msg == WM_CTLCOLORSTATIC) out.push_back(e.msg);
        return out;
    }
};

inline Parent& TheParent() {
    static Parent parent;
    return parent;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Parent& p = TheParent();
    switch (msg) {
    case WM_COMMAND:
        p.events.push_back(Event{msg, HIWORD(wParam), 0, 0, nullptr, reinterpret_cast<HWND>(lParam)});
        p.checks.push_back(SendMessageW(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0));
        return 0;
    case WM_DRAWITEM: {
        const auto& dis = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        p.draws.push_back(dis);
        p.events.push_back(Event{msg, 0, dis.itemAction, dis.itemState, dis.hDC, dis.hwndItem});
        return TRUE;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        p.events.push_back(Event{msg, 0, 0, 0, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)});
        if (!p.brush) break;
        SetTextColor(reinterpret_cast<HDC>(wParam), p.ink);
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(p.brush);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: p.mouse.push_back(msg); return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline constexpr LPCWSTR kParentClass = u"QvButtonParent";
inline constexpr int kId = 7;
// The parent's own background, which a control's transparent parts leave showing.
inline constexpr COLORREF kParentBack = RGB(10, 120, 60);
// The parent's left edge on the screen; controls sit at (0, 0) of its client area.
inline constexpr int kLeft = 100;
inline constexpr int kTop = 100;

class ControlTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        TheParent() = Parent{};
        back = CreateSolidBrush(kParentBack);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = kParentClass;
        wc.hbrBackground = back;
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = CreateWindowExW(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        TheParent() = Parent{};
        PlatformTest::TearDown();
        DeleteObject(back);
    }

    HWND Make(LPCWSTR cls, DWORD style, LPCWSTR text, int cx = 80, int cy = 24, int id = kId) {
        HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, cx, cy, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    HWND Button(DWORD style, LPCWSTR text = u"OK", int cx = 80, int cy = 24) {
        return Make(u"Button", style, text, cx, cy);
    }
    static LRESULT Send(HWND h, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(h, msg, wParam, lParam);
    }
    // The control's client area as the user sees it, after everything pending is painted.
    static qvtest::Image Shot(HWND h) {
        InvalidateRect(h, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(h, true);
    }
    static bool NeedsPaint(HWND h) { return GetUpdateRect(h, nullptr, FALSE) != FALSE; }
    void Forget() {
        qvtest::PumpUntilIdle();
        TheParent().events.clear();
        TheParent().draws.clear();
    }

    HWND parent = nullptr;
    HBRUSH back = nullptr;
};

// How many pixels of the rectangle have the colour.
inline int Count(const qvtest::Image& img, RECT r, COLORREF c) {
    int n = 0;
    for (LONG y = r.top; y < r.bottom && y < img.height; ++y)
        for (LONG x = r.left; x < r.right && x < img.width; ++x)
            n += img.At(static_cast<int>(x), static_cast<int>(y)) == c;
    return n;
}

// The bounds of the pixels that are not `background`; empty when there are none.
inline RECT Ink(const qvtest::Image& img, COLORREF background) {
    RECT r{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y) != background) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    if (r.right <= r.left) return RECT{};
    return r;
}

}  // namespace button_test

// A window: its class, styles, procedure, place in the window tree and data.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/rect_set.h"
#include "win32/detail/window_class.h"
#include "win32/user_types.h"
#include "win32/window_styles.h"

namespace win32::detail {

class Surface;

// A property key is an atom or a name (compared without regard to case).
struct WindowProperty {
    ATOM atom = 0;
    std::u16string foldedName;
    HANDLE data = nullptr;
};

enum class WindowLife {
    Creating,    // inside CreateWindowExW
    Alive,
    Destroying,  // WM_DESTROY sent or being sent; the handle stays valid until WM_NCDESTROY returns
};

struct WindowObject {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;  // the control id of a child, the menu of a top-level window
    LONG_PTR userData = 0;

    HWND parent = nullptr;           // the desktop for top-level windows
    HWND owner = nullptr;            // top-level windows only
    // In z-order, top first. A deque, since destruction takes children from the front.
    std::deque<HWND> children;
    std::vector<HWND> owned;  // the windows whose owner this is, in the order they became so

    std::u16string text;
    std::vector<BYTE> extra;
    std::vector<WindowProperty> properties;

    RECT windowRect{};  // screen coordinates
    RECT clientRect{};  // screen coordinates

    // Painting: the update region in client coordinates and what WM_PAINT still owes.
    RectSet update;
    bool eraseDue = false;
    bool frameDue = false;
    bool internalPaint = false;
    bool noRedraw = false;  // WM_SETREDRAW FALSE
    // Whether the window may need WM_PAINT (noted when its update region, internal paint or
    // frame was set), and how many windows of its subtree, itself included, are so noted:
    // the search for WM_PAINT enters only the branches that hold one.
    bool paintPending = false;
    std::size_t pendingBelow = 0;
    // The children whose subtree holds such a window, by their place in the z-order.
    std::set<std::pair<std::int64_t, HWND>> pendingChildren;
    std::int64_t zKey = 0;  // the place among its siblings: smaller is nearer the top

    // Placement: the restored rectangle (parent client coordinates) and the icon and
    // maximised positions (-1 when never set).
    RECT normalRect{};
    POINT minPosition{-1, -1};
    POINT maxPosition{-1, -1};
    bool restoreMaximized = false;

    DWORD threadId = 0;
    WindowLife life = WindowLife::Creating;
    bool destroySent = false;
    bool ncDestroySent = false;
    bool system = false;  // the desktop and the message-only root: usable from every thread

    // A layered top-level window draws into its own surface, blended over the screen once
    // its attributes are set.
    std::shared_ptr<Surface> layer;
    bool layeredSet = false;
    BYTE layeredAlpha = 255;
    COLORREF layeredKey = 0;
    DWORD layeredFlags = 0;

    // SetWindowRgn's region in window coordinates; null when the window has none.
    std::shared_ptr<const Region> shape;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
};

}  // namespace win32::detail

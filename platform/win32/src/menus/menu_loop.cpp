// TrackPopupMenu: shows the menu in a "#32768" window beside the point and runs a modal
// loop over the thread's queue until an item is chosen or the menu is dismissed. The loop
// holds the capture; mouse input is hit-tested against every open level, keys move the
// highlight, open and close submenus and choose. The owner hears WM_ENTERMENULOOP,
// WM_INITMENUPOPUP before each level shows, WM_MENUSELECT as the highlight moves,
// WM_UNINITMENUPOPUP and WM_EXITMENULOOP; the chosen command's WM_COMMAND is posted.
#include <algorithm>
#include <mutex>

#include "menu_loop_state.h"
#include "win32/coordinates.h"
#include "win32/detail/menu_loop.h"
#include "win32/detail/platform_state.h"
#include "win32/device_context.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/menus.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/monitors.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/virtual_keys.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// State shared by all threads, so each access takes the mutex; the running loop itself is kept per
// thread in t_loop.
struct Seam {
    std::mutex mutex;
    PopupMenuResponder responder;
    int tracked = 0;
};

Seam& TheSeam() {
    static Seam s;
    return s;
}

void ResetSeam() {
    std::lock_guard lock(TheSeam().mutex);
    TheSeam().responder = nullptr;
    TheSeam().tracked = 0;
}

ResetRegistration g_reset(reset_order::Windows, &ResetSeam);

// Points at the Loop on TrackPopupMenu's stack while that call runs, and is null otherwise. Other
// threads see their own value, so the functions that go through it act only on the calling
// thread's menu.
thread_local menu::Loop* t_loop = nullptr;

}  // namespace

void SetPopupMenuResponder(PopupMenuResponder responder) {
    std::lock_guard lock(TheSeam().mutex);
    TheSeam().responder = std::move(responder);
}

// Reading also resets the count, so each tracked menu is reported once.
int TakeTrackedMenuCount() {
    std::lock_guard lock(TheSeam().mutex);
    int n = TheSeam().tracked;
    TheSeam().tracked = 0;
    return n;
}

// Level 0 is the menu given to TrackPopupMenu, and each higher level is a submenu opened from the
// one before it.
HWND TrackedMenuWindow(int level) {
    if (!t_loop || level < 0 || static_cast<size_t>(level) >= t_loop->levels.size()) return nullptr;
    return t_loop->levels[static_cast<size_t>(level)].window;
}

namespace menu {

Loop* ActiveLoop() { return t_loop; }

// The result points into the levels vector, so it holds only until a level is opened or closed.
const Level* LevelOfWindow(HWND hwnd) {
    if (!t_loop) return nullptr;
    for (const Level& l : t_loop->levels)
        if (l.window == hwnd) return &l;
    return nullptr;
}

namespace {

// An item with a submenu is opened rather than chosen, so it does not count here.
bool Choosable(const MenuItem& item) {
    return !item.separator && !item.submenu && !(item.state & (MF_GRAYED | MF_DISABLED));
}

Layout Measure(HFONT font, const std::vector<MenuItem>& items) {
    // The screen's DC is used because the menu window does not exist yet: its size comes from this
    // measurement.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    std::vector<ItemExtent> extents;
    for (const MenuItem& item : items) {
        ItemExtent e{item.separator, 0, 0};
        if (!item.separator) {
            RECT r{};
            std::u16string label = LabelOf(item.text);
            // DrawTextW leaves the "&" prefix out of the label's width. The accelerator is
            // measured with GetTextExtentPoint32W, which counts "&" as a character, matching the
            // DT_NOPREFIX it is painted with.
            DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &r, DT_SINGLELINE | DT_CALCRECT);
            e.textWidth = r.right - r.left;
            std::u16string accel = AcceleratorOf(item.text);
            if (!accel.empty()) {
                SIZE s{};
                GetTextExtentPoint32W(dc, accel.c_str(), static_cast<int>(accel.size()), &s);
                e.acceleratorWidth = s.cx;
            }
        }
        extents.push_back(e);
    }
    // The font must leave the DC before the release, since TrackPopupMenu deletes it later.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return LayOut(extents, tm.tmHeight);
}

// Beside the point by the alignment flags, then kept on the monitor's work area: a menu that
// would pass the right or bottom edge opens to the other side of the point.
POINT Place(SIZE size, int x, int y, UINT flags) {
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The monitor is looked up from the point after alignment, so it is the one nearest the menu's
    // intended corner.
    GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT& w = mi.rcWork;
    // With a work area from 0 to 1000 and a width of 200, x = 900 would end at 1100, so the menu
    // opens at 700. If the other side has no room either, the menu is pushed against the edge.
    if (x + size.cx > w.right) x = (x - size.cx >= w.left) ? x - size.cx : w.right - size.cx;
    if (y + size.cy > w.bottom) y = (y - size.cy >= w.top) ? y - size.cy : w.bottom - size.cy;
    // Applied last, so a menu larger than the work area shows its left and top part.
    x = std::max<int>(x, w.left);
    y = std::max<int>(y, w.top);
    return POINT{x, y};
}

void SendSelect(const Loop& loop, const Level& level, int index, bool mouse) {
    if (index < 0) return;
    const MenuItem& item = level.items[static_cast<size_t>(index)];
    UINT flags = MF_HILITE | (item.state & kMenuStateBits) | (item.separator ? MF_SEPARATOR : 0) |
                 (item.submenu ? MF_POPUP : 0) | (mouse ? MF_MOUSESELECT : 0);
    // An item that opens a submenu is reported by its position, with MF_POPUP in the flags; other
    // items are reported by their command id.
    UINT id = item.submenu ? static_cast<UINT>(index) : item.id;
    SendMessageW(loop.owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.menu));
}

void InvalidateItem(const Level& level, int index) {
    // An index of -1 means no highlight, so SetHot can pass the old and new index without checking
    // them.
    if (index < 0 || static_cast<size_t>(index) >= level.layout.items.size()) return;
    RECT r = level.layout.items[static_cast<size_t>(index)];
    InvalidateRect(level.window, &r, FALSE);
}

// keep is the number of levels that stay. The deepest goes first, so the owner hears
// WM_UNINITMENUPOPUP for a submenu before its parent.
void CloseLevelsAbove(Loop& loop, size_t keep) {
    while (loop.levels.size() > keep) {
        Level& l = loop.levels.back();
        // Window and menu are copied because pop_back ends the life of l. The level leaves the
        // list before DestroyWindow and SendMessageW run other code, so that code no longer finds
        // it.
        HWND w = l.window;
        HMENU m = l.menu;
        loop.levels.pop_back();
        if (IsWindow(w)) DestroyWindow(w);
        SendMessageW(loop.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(m), 0);
    }
}

bool OpenLevel(Loop& loop, HMENU menu, int position, POINT at, UINT flags) {
    // Sent before the items are copied, so changes the owner makes to the menu in its handler show
    // up. Later changes do not reach the open level, which works on its copy.
    SendMessageW(loop.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    Level level;
    level.menu = menu;
    level.items = MenuItemsOf(menu);
    level.layout = Measure(loop.font, level.items);
    POINT p = Place(level.layout.window, at.x, at.y, flags);
    level.window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupMenuClassName, u"", WS_POPUP, p.x, p.y,
                        level.layout.window.cx, level.layout.window.cy, loop.owner, nullptr, nullptr, nullptr);
    if (!level.window) return false;
    // The level must be in the list before the window is shown, as painting finds it through
    // LevelOfWindow. The push may move the other levels, so a Level reference held by a caller is
    // no longer valid afterwards.
    loop.levels.push_back(std::move(level));
    HWND w = loop.levels.back().window;
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(w);
    return true;
}

// Repaints the old and the new item at once, then tells the owner. Setting the same index again
// does nothing, so small mouse moves within one item send no further WM_MENUSELECT.
void SetHot(Loop& loop, size_t levelIndex, int index, bool mouse) {
    Level& level = loop.levels[levelIndex];
    if (level.hot == index) return;
    InvalidateItem(level, level.hot);
    level.hot = index;
    InvalidateItem(level, index);
    UpdateWindow(level.window);
    SendSelect(loop, level, index, mouse);
}

void OpenSubmenuOf(Loop& loop, size_t levelIndex, bool selectFirst) {
    // Makes levelIndex the deepest level, so the new submenu is pushed right above its parent.
    CloseLevelsAbove(loop, levelIndex + 1);
    Level& level = loop.levels[levelIndex];
    if (level.hot < 0) return;
    const MenuItem& item = level.items[static_cast<size_t>(level.hot)];
    if (!item.submenu || (item.state & (MF_GRAYED | MF_DISABLED))) return;
    RECT r = level.layout.items[static_cast<size_t>(level.hot)];
    // Raising the submenu by the frame lines up its first item with the parent item: for an item
    // at 20 the window starts at 17, and its first item at 17 + 3 = 20.
    POINT at{r.right + kFrame, r.top - kFrame};
    ClientToScreen(level.window, &at);
    if (!OpenLevel(loop, item.submenu, level.hot, at, TPM_LEFTALIGN)) return;
    if (selectFirst) {
        // Fetched again from the vector, since OpenLevel may have moved the levels.
        Level& sub = loop.levels.back();
        for (size_t i = 0; i < sub.items.size(); ++i)
            if (!sub.items[i].separator) {
                SetHot(loop, loop.levels.size() - 1, static_cast<int>(i), false);
                break;
            }
    }
}

// A greyed item, a separator or an item with a submenu leaves the loop running. Otherwise done is
// set and Run stops at its next test.
void Choose(Loop& loop, const MenuItem& item) {
    if (!Choosable(item)) return;
    loop.chosen = item.id;
    loop.done = true;
}

// The level and item under the screen point; level -1 when outside every menu window.
std::pair<int, int> HitTest(const Loop& loop, POINT screen) {
    // Goes from the deepest level to the first, so a submenu that overlaps its parent gets the
    // hit.
    for (size_t li = loop.levels.size(); li-- > 0;) {
        const Level& l = loop.levels[li];
        RECT wr{};
        GetWindowRect(l.window, &wr);
        if (!PtInRect(&wr, screen)) continue;
        POINT c = screen;
        ScreenToClient(l.window, &c);
        for (size_t i = 0; i < l.layout.items.size(); ++i)
            if (PtInRect(&l.layout.items[i], c)) return {static_cast<int>(li), static_cast<int>(i)};
        // On the frame: inside the window but on no item, which ButtonDown does not treat as a
        // click elsewhere.
        return {static_cast<int>(li), -1};
    }
    return {-1, -1};
}

void MouseMove(Loop& loop, POINT screen) {
    auto [li, index] = HitTest(loop, screen);
    if (li < 0) {
        // Off the menus: the deepest level loses its highlight unless it has a submenu open.
        size_t last = loop.levels.size() - 1;
        if (loop.levels[last].hot >= 0) SetHot(loop, last, -1, true);
        return;
    }
    auto level = static_cast<size_t>(li);
    // A separator counts as no item, so moving onto one clears the highlight.
    if (index >= 0 && loop.levels[level].items[static_cast<size_t>(index)].separator) index = -1;
    if (loop.levels[level].hot != index || loop.levels.size() > level + 1) {
        // Moving back from a submenu to the item that opened it keeps that submenu. Moving to
        // another item closes the deeper levels, moves the highlight and opens the new item's
        // submenu, if it has one.
        bool keepSub = index >= 0 && loop.levels.size() > level + 1 && loop.levels[level].hot == index;
        if (!keepSub) CloseLevelsAbove(loop, level + 1);
        SetHot(loop, level, index, true);
        if (index >= 0 && !keepSub) OpenSubmenuOf(loop, level, false);
    }
}

void ButtonDown(Loop& loop, POINT screen) {
    auto [li, index] = HitTest(loop, screen);
    if (li < 0) {
        loop.done = true;  // a click elsewhere dismisses the menu
        return;
    }
    // A press only highlights, and opens a submenu if there is one; the choice waits for the
    // release, so pressing, dragging and letting go also works.
    MouseMove(loop, screen);
}

void ButtonUp(Loop& loop, POINT screen) {
    auto [li, index] = HitTest(loop, screen);
    // A release outside the items is ignored, so letting go of the button that brought up the menu
    // does not dismiss it.
    if (li < 0 || index < 0) return;
    Choose(loop, loop.levels[static_cast<size_t>(li)].items[static_cast<size_t>(index)]);
}

void Step(Loop& loop, int direction) {
    size_t li = loop.levels.size() - 1;
    Level& l = loop.levels[li];
    auto n = static_cast<int>(l.items.size());
    if (n == 0) return;
    int i = l.hot;
    // At most n tries, so a menu of separators alone ends the search without a highlight.
    for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends: with 5 items, down from 4 gives (4 + 1 + 5) % 5 = 0 and up from 0
        // gives 4. Without a highlight, down starts at the first item and up at the last. Greyed
        // items are stopped at too.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (!l.items[static_cast<size_t>(i)].separator) {
            SetHot(loop, li, i, false);
            return;
        }
    }
}

// The menu's own keys; false for a key that may type a mnemonic.
bool KeyDown(Loop& loop, UINT vk) {
    size_t li = loop.levels.size() - 1;
    Level& l = loop.levels[li];
    switch (vk) {
    case VK_ESCAPE:
        // Escape goes back one level at a time and ends the loop only from the first one.
        if (li == 0)
            loop.done = true;
        else
            CloseLevelsAbove(loop, li);
        break;
    case VK_MENU: loop.done = true; break;
    case VK_UP: Step(loop, -1); break;
    case VK_DOWN: Step(loop, 1); break;
    case VK_RIGHT: OpenSubmenuOf(loop, li, true); break;
    case VK_LEFT:
        if (li > 0) CloseLevelsAbove(loop, li);
        break;
    case VK_RETURN:
        if (l.hot < 0) break;
        if (l.items[static_cast<size_t>(l.hot)].submenu)
            OpenSubmenuOf(loop, li, true);
        else
            Choose(loop, l.items[static_cast<size_t>(l.hot)]);
        break;
    // Run then translates the key, and the resulting character comes back to Mnemonic.
    default: return false;
    }
    return true;
}

// A mnemonic chooses its item (or opens its submenu) when it is the only one; with several,
// it moves the highlight to the next of them.
void Mnemonic(Loop& loop, char16_t ch) {
    // The same ASCII folding as in MnemonicOf, so the two compare equal regardless of case.
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    size_t li = loop.levels.size() - 1;
    Level& l = loop.levels[li];
    std::vector<int> matches;
    for (size_t i = 0; i < l.items.size(); ++i)
        if (!l.items[i].separator && MnemonicOf(l.items[i].text) == ch) matches.push_back(static_cast<int>(i));
    if (matches.empty()) return;
    if (matches.size() == 1) {
        // The highlight must be set first: OpenSubmenuOf opens the submenu of the highlighted
        // item.
        SetHot(loop, li, matches[0], false);
        const MenuItem& item = l.items[static_cast<size_t>(matches[0])];
        if (item.submenu)
            OpenSubmenuOf(loop, li, true);
        else
            Choose(loop, item);
        return;
    }
    // With matches at 1 and 4, a highlight at 1 moves to 4, and one at 4 wraps round to 1. Nothing
    // is chosen here; that is left to Enter.
    auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > l.hot; });
    SetHot(loop, li, next == matches.end() ? matches[0] : *next, false);
}

// Creates a new font for each run; TrackPopupMenu deletes it once every level is closed.
HFONT MenuFont() {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
    return CreateFontIndirectW(&m.lfMenuFont);
}

bool IsMouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

void Run(Loop& loop) {
    UINT chooser = (loop.flags & TPM_RIGHTBUTTON) ? 2u : 1u;  // 1 left, 2 right as well
    MSG msg{};
    while (!loop.done && !loop.levels.empty()) {
        // Polls instead of waiting, so an empty queue ends the menu with nothing chosen. The null
        // window takes in messages for every window of the thread.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            loop.done = true;  // nobody is there to choose
            break;
        }
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue, so it is posted again for the message
            // loop outside this one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            loop.done = true;
            break;
        }
        if (IsMouse(msg.message)) {
            // The message's screen position is used, so it does not matter which window the mouse
            // message was meant for. Mouse messages are consumed here and not dispatched.
            POINT screen = msg.pt;
            switch (msg.message) {
            case WM_MOUSEMOVE: MouseMove(loop, screen); break;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN: ButtonDown(loop, screen); break;
            case WM_LBUTTONUP: ButtonUp(loop, screen); break;
            case WM_RBUTTONUP:
                if (chooser == 2) ButtonUp(loop, screen);
                break;
            default: break;
            }
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // Only other keys are translated: a character left behind by Enter or Escape
            // would reach the owner once the menu has gone.
            if (!KeyDown(loop, static_cast<UINT>(msg.wParam))) TranslateMessage(&msg);
            continue;
        }
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            Mnemonic(loop, static_cast<char16_t>(msg.wParam));
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) continue;
        // Everything else, such as paint messages, still reaches its window while the menu is
        // open.
        DispatchMessageW(&msg);
    }
}

}  // namespace
}  // namespace menu

// Looks through the tracked menu and its submenus, open or not, and picks the item as a click
// would. False when this thread runs no loop, the id is not found or the item cannot be chosen.
bool ChooseTrackedMenuCommand(UINT id) {
    menu::Loop* loop = t_loop;
    if (!loop) return false;
    std::shared_ptr<Menu> m = Menus().Get(HandleValue(loop->levels.empty() ? nullptr : loop->levels[0].menu));
    if (!m) return false;
    MenuItem item;
    {
        std::lock_guard lock(MenuMutex());
        MenuItem* found = FindMenuItem(*m, id, MF_BYCOMMAND);
        if (!found) return false;
        // Copied because the pointer into the menu's items is good only while the lock is held.
        item = *found;
    }
    if (!menu::Choosable(item)) return false;
    loop->chosen = item.id;
    loop->done = true;
    return true;
}

}  // namespace win32::detail

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    using namespace win32::detail;
    if (!MenuOrError(hMenu)) return FALSE;
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // One menu loop at a time per thread, as the original allows.
    if (t_loop) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    menu::Loop loop;
    loop.owner = hWnd;
    loop.flags = uFlags;
    loop.font = menu::MenuFont();
    // Set before the first message goes out, so a handler that tries to track another menu is
    // refused and one that calls EndMenu finds this loop.
    t_loop = &loop;
    {
        std::lock_guard lock(TheSeam().mutex);
        ++TheSeam().tracked;
    }
    SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
    bool shown = menu::OpenLevel(loop, hMenu, 0, POINT{x, y}, uFlags);
    if (shown) {
        HWND previousCapture = GetCapture();
        // With the capture, mouse input outside the menu windows also comes to this thread's
        // queue, which is how a click elsewhere can dismiss the menu.
        SetCapture(loop.levels[0].window);
        PopupMenuResponder responder;
        {
            std::lock_guard lock(TheSeam().mutex);
            // Copied under the lock and called without it: the mutex is not recursive, so a
            // responder that sets a new one or reads the count would otherwise deadlock.
            responder = TheSeam().responder;
        }
        if (responder) responder(loop.levels[0].window, hMenu);
        menu::Run(loop);
        if (GetCapture() == loop.levels[0].window) ReleaseCapture();
        (void)previousCapture;
        // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
        SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        menu::CloseLevelsAbove(loop, 0);
    }
    SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
    // Must be cleared before returning, as loop lives on this stack frame.
    t_loop = nullptr;
    DeleteObject(loop.font);
    if (!shown) return FALSE;
    // The caller gets the command id itself, or 0 when the menu was dismissed, and no WM_COMMAND
    // is posted.
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(loop.chosen);
    // The owner is tested again because its own handlers ran during the loop and may have
    // destroyed it. An id of 0 means nothing was chosen.
    if (loop.chosen && !(uFlags & TPM_NONOTIFY) && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(loop.chosen, 0), 0);
    return TRUE;
}

// Only sets the flag; Run stops at its next test and TrackPopupMenu closes the windows.
BOOL EndMenu() {
    if (!win32::detail::t_loop) return FALSE;
    win32::detail::t_loop->done = true;
    return TRUE;
}

// Answers only for a menu this thread is showing, because the rectangles come from the open
// level's layout.
BOOL GetMenuItemRect(HWND, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
    using namespace win32::detail;
    if (!t_loop || !lprcItem) return FALSE;
    for (const menu::Level& l : t_loop->levels) {
        if (l.menu != hMenu) continue;
        if (uItem >= l.layout.items.size()) return FALSE;
        RECT r = l.layout.items[uItem];
        // The RECT is passed as two points, so both corners are converted to screen coordinates.
        MapWindowPoints(l.window, nullptr, reinterpret_cast<POINT*>(&r), 2);
        *lprcItem = r;
        return TRUE;
    }
    return FALSE;
}

// The state of one tooltip window and the functions its window procedure is built from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/tooltips.h"

namespace win32::detail::tooltip {

// Window timers of the control.
inline constexpr UINT_PTR kShowTimer = 1;     // initial or reshow delay before showing
inline constexpr UINT_PTR kAutoPopTimer = 2;  // how long a shown tip stays
inline constexpr UINT_PTR kLeaveTimer = 3;    // notices the pointer leaving without a relayed move
inline constexpr UINT kLeaveCheckMs = 100;

// The standard arrow's visible height below its hot spot: a tip at its default place sits
// this far below the pointer.
inline constexpr int kCursorDrop = 20;
// Space between the client edge and the text on each side (before TTM_SETMARGIN's margins).
inline constexpr int kTextInsetX = 2;
inline constexpr int kTextInsetY = 2;
// The longest text TTM_GETTOOLINFOW and TTM_ENUMTOOLSW copy, with its terminator.
inline constexpr int kToolInfoTextMax = 80;

enum class TextKind { Own, Callback, Resource };

// A tool named by a message (serial 0: the first tool with that window and id), or the one
// tool the pointer found (its serial).
struct ToolKey {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    unsigned serial = 0;
    bool operator==(const ToolKey& o) const {
        return hwnd == o.hwnd && id == o.id && (serial == 0 || o.serial == 0 || serial == o.serial);
    }
};

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;  // the window that holds the tool and receives its notifications
    UINT_PTR id = 0;      // the tool's window handle under TTF_IDISHWND
    RECT rect{};          // client coordinates of hwnd; unused under TTF_IDISHWND
    HINSTANCE hinst = nullptr;
    TextKind kind = TextKind::Own;
    std::u16string text;
    UINT resourceId = 0;
    LPARAM lParam = 0;
    void* reserved = nullptr;
    // Tells apart tools added with the same window and id: the pointer moves between them.
    unsigned serial = 0;

    // The window whose mouse messages belong to the tool.
    HWND Window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
    bool Is(HWND h, UINT_PTR i) const { return hwnd == h && id == i; }
    ToolKey Key() const { return ToolKey{hwnd, id, serial}; }
};

struct State {
    HWND hwnd = nullptr;
    std::vector<Tool> tools;
    unsigned nextSerial = 1;
    bool active = true;

    // Delays set by TTM_SETDELAYTIME; unset ones follow the double-click time.
    std::optional<UINT> initialDelay;
    std::optional<UINT> autoPopDelay;
    std::optional<UINT> reshowDelay;

    int maxWidth = -1;
    RECT margin{};
    std::optional<COLORREF> background;
    std::optional<COLORREF> textColor;
    HFONT font = nullptr;
    HFONT ownFont = nullptr;  // the default font, made by the control and deleted with it

    // What the relayed mouse messages have shown.
    std::optional<ToolKey> current;  // the tool under the pointer
    HWND relayWindow = nullptr;
    POINT relayPoint{};   // client coordinates of relayWindow
    POINT relayScreen{};  // the same point on the screen
    POINT cursorAtRelay{};
    bool pending = false;     // kShowTimer runs for the current tool
    bool showing = false;     // the tip is visible
    bool suppressed = false;  // popped by a click or time-out: stays hidden until the tool changes
    std::u16string shownText;

    // TTM_TRACKACTIVATE.
    std::optional<ToolKey> tracked;
    POINT trackPosition{};

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    DWORD Style() const;
    Tool* Find(const ToolKey& key);
    Tool* Current() { return current ? Find(*current) : nullptr; }
    HFONT Font() const { return font ? font : ownFont; }
};
using StatePtr = std::shared_ptr<State>;

// ---- tools (tooltip_tools.cpp) ----
// The TOOLINFOW sizes the control accepts.
bool ValidInfo(const TOOLINFOW* info);
LRESULT AddTool(State& s, const TOOLINFOW* info);
LRESULT DelTool(State& s, const TOOLINFOW* info);
LRESULT GetToolInfo(State& s, TOOLINFOW* info);
LRESULT SetToolInfo(State& s, const TOOLINFOW* info);
LRESULT NewToolRect(State& s, const TOOLINFOW* info);
LRESULT UpdateTipText(State& s, const TOOLINFOW* info);
LRESULT GetText(State& s, WPARAM capacity, TOOLINFOW* info);
LRESULT EnumTools(State& s, WPARAM index, TOOLINFOW* info);
LRESULT GetCurrentTool(State& s, TOOLINFOW* info);
LRESULT HitTest(State& s, TTHITTESTINFOW* info);
// The tool at a point of a window's client area: rectangle tools first, then window tools.
Tool* ToolAt(State& s, HWND window, POINT client);
// Fills a TOOLINFOW from a tool, up to the caller's size; copies the text when it is the
// tool's own and the caller gave a buffer.
void FillInfo(const Tool& tool, TOOLINFOW* info, int textCapacity);

// ---- texts (tooltip_text.cpp) ----
// The text the tip shows for a tool, asking its window for a callback text.
std::u16string ResolveText(State& s, Tool& tool);
// The text as drawn: without TTS_NOPREFIX it ends at the first tab and loses its ampersands.
std::u16string DisplayText(const State& s, const std::u16string& text);
void SetToolText(Tool& tool, HINSTANCE hinst, LPCWSTR text);

// ---- showing and hiding (tooltip_show.cpp) ----
void Show(State& s, Tool& tool);
void Hide(State& s);
// The window rectangle for a text rectangle (larger) or the text rectangle of a window
// rectangle, as TTM_ADJUSTRECT answers.
void AdjustRect(const State& s, RECT& rect, bool larger);
// The window size the tip needs for a text.
SIZE TipSize(const State& s, const std::u16string& text);
LRESULT TrackActivate(State& s, bool on, const TOOLINFOW* info);
LRESULT TrackPosition(State& s, LPARAM position);
void NotifyTool(State& s, const Tool& tool, UINT code, NMHDR* header, LRESULT* result = nullptr);

// ---- the pointer (tooltip_relay.cpp) ----
void Relay(State& s, const MSG* msg);
void Timer(State& s, UINT_PTR id);
void Activate(State& s, bool on);
void PopUp(State& s);
void ToolRemoved(State& s, const ToolKey& key);
UINT InitialDelay(const State& s);
UINT AutoPopDelay(const State& s);
UINT ReshowDelay(const State& s);
LRESULT SetDelayTime(State& s, WPARAM kind, LPARAM value);
LRESULT GetDelayTime(const State& s, WPARAM kind);

// ---- painting (tooltip_paint.cpp) ----
void PaintTip(State& s, HDC hdc);
HFONT DefaultFont();
COLORREF Background(const State& s);
COLORREF TextColor(const State& s);
// The DrawTextW format of the tip's text.
UINT TextFormat(const State& s);

// ---- windows subclassed for TTF_SUBCLASS tools (tooltip_subclass.cpp) ----
void Subclass(State& s, const Tool& tool);
void Unsubclass(State& s, const Tool& tool);

}  // namespace win32::detail::tooltip

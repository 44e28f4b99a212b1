// A parent window that records what its edit child sends it, a spy subclassing the edit that
// records which messages the notifications arrive inside, and a fixture creating edits.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qvtest/beep.h"
#include "qvtest/clipboard.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/edit_control.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace edit_test {

// Make passes this as the child's HMENU, and ParentProc drops any WM_COMMAND whose low word
// differs.
inline constexpr int kEditId = 7;

// The field that doesn't apply to the kind stays 0: a Command has no msg, and the other kinds have
// no code.
struct Event {
    enum Kind { Enter, Leave, Command, CtlColor } kind;
    UINT msg;   // the message entered or left, or WM_CTLCOLOR*
    WORD code;  // the notification code of a command
    std::u16string text;  // the edit's text when the command arrived

    // The text is left out, so an expected Cmd(EN_CHANGE), whose text is empty, equals a recorded
    // one. Tests check the text separately.
    bool operator==(const Event& o) const { return kind == o.kind && msg == o.msg && code == o.code; }
};

inline void PrintTo(const Event& e, std::ostream* os) {
    // Indexed by Kind, so the strings must keep the order of the enum.
    static const char* const kinds[] = {"In", "Out", "Cmd", "CtlColor"};
    *os << kinds[e.kind] << "(0x" << std::hex << (e.kind == Event::Command ? e.code : e.msg) << std::dec << ")";
}

inline Event In(UINT msg) { return Event{Event::Enter, msg, 0, {}}; }
inline Event Out(UINT msg) { return Event{Event::Leave, msg, 0, {}}; }
inline Event Cmd(WORD code) { return Event{Event::Command, 0, code, {}}; }

struct Recorder {
    std::vector<Event> events;
    HWND edit = nullptr;
    // What SpyProc forwards to. There is one slot, so after a second Make the earlier edit's spy
    // forwards through the newer edit's procedure, and the earlier edit's commands are no longer
    // recorded.
    WNDPROC editProc = nullptr;
    HBRUSH brush = nullptr;  // the answer to WM_CTLCOLOR*; null leaves it to the default
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    HDC lastCtlColorDc = nullptr;
    HWND lastCtlColorFrom = nullptr;
    std::function<void(WORD code)> onCommand;
    // A swallowed message leaves an In without its Out.
    std::function<bool(UINT msg)> swallow;  // the spy eats these instead of passing them on

    std::vector<WORD> Codes() const {
        std::vector<WORD> out;
        for (const Event& e : events)
            if (e.kind == Event::Command) out.push_back(e.code);
        return out;
    }
    std::vector<UINT> CtlColors() const {
        std::vector<UINT> out;
        for (const Event& e : events)
            if (e.kind == Event::CtlColor) out.push_back(e.msg);
        return out;
    }
};

// The static of an inline function is one object across all translation units, so the window
// procedures, the fixture and the tests share it.
inline Recorder& TheRecorder() {
    static Recorder r;
    return r;
}

inline std::u16string TextOf(HWND h) {
    // One extra unit holds the terminator that GetWindowTextW writes: "abc" needs 4, the call
    // returns 3, and the resize cuts the terminator off.
    std::u16string t(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
    int n = GetWindowTextW(h, t.data(), static_cast<int>(t.size()));
    t.resize(static_cast<size_t>(n));
    return t;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = TheRecorder();
    switch (msg) {
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == r.edit && LOWORD(wParam) == kEditId) {
            // Recorded before the callback runs, so notifications the callback itself causes come
            // later in the list, and the text is the one before its changes.
            r.events.push_back(Event{Event::Command, 0, HIWORD(wParam), TextOf(r.edit)});
            if (r.onCommand) r.onCommand(HIWORD(wParam));
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        r.events.push_back(Event{Event::CtlColor, msg, 0, {}});
        r.lastCtlColorDc = reinterpret_cast<HDC>(wParam);
        r.lastCtlColorFrom = reinterpret_cast<HWND>(lParam);
        // The request is already recorded here, but the default answer leaves the recorder's two
        // colours unused.
        if (!r.brush) return DefWindowProcW(hwnd, msg, wParam, lParam);
        SetTextColor(reinterpret_cast<HDC>(wParam), r.textColor);
        SetBkColor(reinterpret_cast<HDC>(wParam), r.bkColor);
        // The edit paints with this brush after the return, so the test that made it must keep it
        // alive until painting is done.
        return reinterpret_cast<LRESULT>(r.brush);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Messages outside this list pass without an event, so reading the text or the selection doesn't
// disturb the recorded sequence.
inline bool Spied(UINT msg) {
    switch (msg) {
    case WM_SETTEXT:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_COPY:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL: return true;
    default: return false;
    }
}

inline LRESULT SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = TheRecorder();
    if (!Spied(msg)) return CallWindowProcW(r.editProc, hwnd, msg, wParam, lParam);
    // Notifications are sent while the call below runs, so they land between the pair: typing "a"
    // gives In(WM_CHAR), EN_UPDATE, EN_CHANGE, Out(WM_CHAR).
    r.events.push_back(In(msg));
    if (r.swallow && r.swallow(msg)) return 0;
    LRESULT result = CallWindowProcW(r.editProc, hwnd, msg, wParam, lParam);
    r.events.push_back(Out(msg));
    return result;
}

inline constexpr LPCWSTR kParentClass = u"QvEditParent";

class EditTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Reset before the parent exists, because creating it already sends messages to
        // ParentProc, which reads the recorder.
        TheRecorder() = Recorder{};
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = kParentClass;
        // A class background given as a system colour must be the colour index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
        ASSERT_NE(RegisterClassW(&wc), 0);
        parent = CreateWindowExW(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    void TearDown() override {
        TheRecorder() = Recorder{};
        PlatformTest::TearDown();
    }

    // An edit child at (10, 10) with the dialog font, spied on; the events start empty.
    HWND Make(DWORD style, LPCWSTR text = u"", int width = 200, int height = 24) {
        HWND h = CreateWindowExW(0, u"Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        Recorder& r = TheRecorder();
        // Set only after creation, so ParentProc ignores commands the new edit sends while it is
        // being created.
        r.edit = h;
        // The call returns the procedure it replaces, which SpyProc needs to pass messages on.
        r.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpyProc)));
        r.events.clear();
        return h;
    }

    static LRESULT Send(HWND h, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(h, msg, wParam, lParam);
    }
    // Reads through the two pointers because the packed return value has only 16 bits for each
    // end.
    static std::pair<int, int> Sel(HWND h) {
        DWORD start = 0;
        DWORD end = 0;
        Send(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // An end of -1 reaches the end of the text. With start above end, as in 4, 2, EM_GETSEL
    // reports 2, 4 but the caret is at 2.
    static void SetSel(HWND h, int start, int end) {
        Send(h, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    }
    static void Replace(HWND h, LPCWSTR text, bool canUndo = true) {
        Send(h, EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    static POINT PosOf(HWND h, int index) {
        // The halves are signed: a character scrolled off to the left may give 0xFFFB, which must
        // read as -5, not 65531.
        auto r = static_cast<DWORD>(Send(h, EM_POSFROMCHAR, static_cast<WPARAM>(index)));
        return POINT{static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r))};
    }
    // Clears the events after pumping, so the focus change and the painting it causes don't show
    // up in what a test checks next. Anything recorded earlier is lost too.
    void Focus(HWND h) {
        SetActiveWindow(parent);
        SetFocus(h);
        qvtest::PumpUntilIdle();
        TheRecorder().events.clear();
    }
    static void Pump() { qvtest::PumpUntilIdle(); }
    static void Type(std::u16string_view text) {
        qvtest::TypeText(text);
        Pump();
    }
    static void Press(UINT vk) {
        qvtest::PressKey(vk);
        Pump();
    }
    // Presses a key with modifiers held.
    static void Chord(std::initializer_list<UINT> held, UINT vk) {
        // The modifiers go down before the key and up after it, so Chord({VK_SHIFT}, VK_RIGHT)
        // presses Right while Shift is held.
        for (UINT m : held) qvtest::KeyDown(m);
        qvtest::PressKey(vk);
        for (UINT m : held) qvtest::KeyUp(m);
        Pump();
    }
    // Returns a copy, so a loop over it isn't affected by events that arrive meanwhile.
    static std::vector<Event> Events() { return TheRecorder().events; }
    static std::vector<WORD> Codes() { return TheRecorder().Codes(); }
    static void ClearEvents() { TheRecorder().events.clear(); }

    HWND parent = nullptr;
    // A stock object, which needs no DeleteObject.
    HFONT font = nullptr;
};

}  // namespace edit_test

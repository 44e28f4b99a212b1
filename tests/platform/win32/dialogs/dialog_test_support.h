// What the dialog tests share: a template builder laying out blocks as the resource compiler
// does, a stand-in push button class, a recording dialog procedure and a message pump.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qvtest/dialogs.h"
#include "support/platform_test.h"
#include "win32/dialogs.h"
#include "win32/global_memory.h"
#include "win32/user.h"

namespace dialog_test {

// These ordinals go into a template after 0xFFFF, in place of a class name. A test window of a
// registered class such as kPushClass is named through Item::cls instead.
inline constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083;
inline constexpr UINT kBmSetStyle = 0x00F4;
inline constexpr LPCWSTR kPushClass = u"TestPush";

struct Item {
    DWORD style;
    int id;
    std::u16string cls;  // empty: the ordinal below
    WORD ordinal;
    std::u16string text;
    short x = 0, y = 0, cx = 40, cy = 12;
    DWORD exStyle = 0;
};

// The three font members reach the block only when style carries DS_SETFONT, and weight only when
// the template is extended as well.
struct Template {
    bool extended = false;
    DWORD style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    DWORD exStyle = 0;
    short cx = 200, cy = 100;
    std::u16string title = u"Test";
    WORD pointSize = 8;
    WORD weight = 400;
    std::u16string face = u"MS Shell Dlg";
    std::vector<Item> items;
};

class Writer {
public:
    std::vector<BYTE> bytes;
    void U8(BYTE v) { bytes.push_back(v); }
    // The low byte goes first whatever the host's byte order, so 0x1234 becomes 34 12. The comma
    // operator fixes the order of the two calls.
    void U16(WORD v) { U8(static_cast<BYTE>(v)), U8(static_cast<BYTE>(v >> 8)); }
    void U32(DWORD v) { U16(static_cast<WORD>(v)), U16(static_cast<WORD>(v >> 16)); }
    // The terminator is written even for an empty string, which therefore takes one zero word.
    void Str(const std::u16string& s) {
        for (char16_t c : s) U16(c);
        U16(0);
    }
    // Alignment is counted from the start of bytes, so a size of 26 gains two zeros and a size of
    // 28 gains none.
    void Align4() {
        while (bytes.size() % 4) U8(0);
    }
};

// The two formats differ in more than their header: the extended one puts exStyle before style and
// stores item ids in 32 bits, the classic one does the reverse and keeps 16 bits.
inline std::vector<BYTE> Build(const Template& t) {
    Writer w;
    if (t.extended) {
        // Version 1 followed by 0xFFFF is what marks a template as extended; a zero help id comes
        // next.
        w.U16(1), w.U16(0xFFFF), w.U32(0), w.U32(t.exStyle), w.U32(t.style);
    } else {
        w.U32(t.style), w.U32(t.exStyle);
    }
    w.U16(static_cast<WORD>(t.items.size()));
    w.U16(10), w.U16(10), w.U16(static_cast<WORD>(t.cx)), w.U16(static_cast<WORD>(t.cy));
    // The two zero words mean no menu and the default dialog class.
    w.U16(0), w.U16(0), w.Str(t.title);
    if (t.style & DS_SETFONT) {
        w.U16(t.pointSize);
        if (t.extended) w.U16(t.weight), w.U8(0), w.U8(1);
        w.Str(t.face);
    }
    for (const Item& i : t.items) {
        // Padding goes in front of an item and not behind it, so the block ends right after the
        // last item's data.
        w.Align4();
        if (t.extended)
            w.U32(0), w.U32(i.exStyle), w.U32(i.style);
        else
            w.U32(i.style), w.U32(i.exStyle);
        w.U16(static_cast<WORD>(i.x)), w.U16(static_cast<WORD>(i.y)), w.U16(static_cast<WORD>(i.cx)),
            w.U16(static_cast<WORD>(i.cy));
        if (t.extended)
            w.U32(static_cast<DWORD>(i.id));
        else
            w.U16(static_cast<WORD>(i.id));
        if (i.cls.empty())
            w.U16(0xFFFF), w.U16(i.ordinal);
        else
            w.Str(i.cls);
        w.Str(i.text);
        // A zero count says that the item has no creation data.
        w.U16(0);
    }
    return w.bytes;
}

// A global block holding exactly the bytes, so the dialog manager knows the template's size.
class Block {
public:
    explicit Block(const std::vector<BYTE>& bytes) {
        // A moveable allocation returns a handle and not an address, so the block stays locked for
        // as long as get() may be used.
        mem_ = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        ptr_ = GlobalLock(mem_);
        // An empty vector's data() may be null, which memcpy does not accept even for a count of
        // zero.
        if (!bytes.empty()) std::memcpy(ptr_, bytes.data(), bytes.size());
    }
    ~Block() {
        GlobalUnlock(mem_);
        GlobalFree(mem_);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    LPCDLGTEMPLATEW get() const { return static_cast<LPCDLGTEMPLATEW>(ptr_); }

private:
    HGLOBAL mem_ = nullptr;
    void* ptr_ = nullptr;
};

// A push button as the dialog manager sees one: it tells its kind by WM_GETDLGCODE and takes
// BM_SETSTYLE's look.
inline std::vector<std::pair<HWND, WPARAM>>& StyleLog() {
    static std::vector<std::pair<HWND, WPARAM>> log;
    return log;
}

inline LRESULT PushProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        // The low four bits of a button's style hold its kind, and 1 is the default push button.
        return DLGC_BUTTON | ((GetWindowLongW(hwnd, GWL_STYLE) & 0xF) == 1 ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case kBmSetStyle: {
        LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        // Only the low word is replaced, so the window bits survive: 0x50010000 with wParam 1
        // becomes 0x50010001.
        SetWindowLongW(hwnd, GWL_STYLE, (style & ~0xFFFF) | static_cast<LONG>(wParam & 0xFFFF));
        StyleLog().emplace_back(hwnd, wParam);
        return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

struct Recorder {
    std::vector<UINT> messages;
    std::vector<int> commands;
    HWND initFocusHint = nullptr;
    INT_PTR initResult = TRUE;
    bool endOnCommand = true;
    // A nonzero answer skips the built-in handling, though the message is already recorded by
    // then; zero lets it go on.
    std::function<INT_PTR(HWND, UINT)> hook;  // answers first when set
};

// Returning a reference lets the fixture install and remove its recorder through the same function
// the dialog procedure reads.
inline Recorder*& CurrentRecorder() {
    static Recorder* r = nullptr;
    return r;
}

inline INT_PTR RecordingDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder* r = CurrentRecorder();
    if (!r) return FALSE;
    r->messages.push_back(msg);
    if (r->hook)
        if (INT_PTR answer = r->hook(dlg, msg)) return answer;
    if (msg == WM_INITDIALOG) {
        r->initFocusHint = reinterpret_cast<HWND>(wParam);
        (void)lParam;
        return r->initResult;
    }
    // Clicks only: the edits' notifications come as WM_COMMAND too.
    if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == 0) {
        r->commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
        if (r->endOnCommand) EndDialog(dlg, LOWORD(static_cast<DWORD>(wParam)));
        return TRUE;
    }
    return FALSE;
}

inline void Pump(HWND dlg) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog has consumed must not be dispatched again, or a key would act
        // twice.
        if (!IsDialogMessageW(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

class DialogTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS;  // seen from every module, as the framework creates from its own
        wc.lpfnWndProc = &PushProc;
        wc.lpszClassName = kPushClass;
        RegisterClassW(&wc);
        StyleLog().clear();
        CurrentRecorder() = &recorder;
    }
    void TearDown() override {
        // Cleared before the platform is torn down, so messages sent by late window destruction
        // get FALSE and are not recorded.
        CurrentRecorder() = nullptr;
        EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0) << "a modal loop ended without an answer";
        PlatformTest::TearDown();
    }
    HWND Create(const Template& t, HWND parent = nullptr) {
        std::vector<BYTE> bytes = Build(t);
        // The block is freed on return, so the template is available only during the creation
        // call.
        Block block(bytes);
        return CreateDialogIndirectParamW(nullptr, block.get(), parent, &RecordingDlgProc, 0);
    }
    Recorder recorder;
};

}  // namespace dialog_test

// The dialog manager on dialogs of 200 and 2,000 controls: created from an in-memory template
// (and destroyed), and Tabbed round once through IsDialogMessageW. A Tab step costs the
// controls it passes, so ten times the controls must cost about ten times as much: the
// figure that counts is each benchmark's growth from 200 to 2,000.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "template_bytes.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "win32/button.h"
#include "win32/dialogs.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/global_memory.h"
#include "win32/message_queue.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"

namespace {

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

using Bytes = bench_data::TemplateBytes;

// A form of rows "label, edit, check box", with OK and Cancel at the end: three of every four
// controls are tab stops. As the resource compiler lays out a DLGTEMPLATE.
std::vector<BYTE> FormTemplate(int controls) {
    Bytes w;
    w.U32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT), w.U32(0);
    w.U16(static_cast<WORD>(controls));
    w.U16(0), w.U16(0), w.U16(400), w.U16(300);
    w.U16(0), w.U16(0), w.Str(u"Tags");
    w.U16(8), w.Str(u"MS Shell Dlg");
    for (int i = 0; i < controls; ++i) {
        const bool last = i == controls - 1, beforeLast = i == controls - 2;
        DWORD style = kChild;
        WORD cls = kStatic;
        std::u16string text;
        int id = 1000 + i;
        if (beforeLast || last) {
            style |= WS_TABSTOP | (beforeLast ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
            cls = kButton;
            id = beforeLast ? IDOK : IDCANCEL;
            text = beforeLast ? u"OK" : u"Cancel";
        } else if (i % 4 == 0) {
            text = u"Tag " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u":";
        } else if (i % 4 == 1 || i % 4 == 2) {
            style |= WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
            cls = kEdit;
            text = u"Value";
        } else {
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            cls = kButton;
            text = u"&Retain";
        }
        const int row = i / 4, column = i % 4;
        w.Align4();
        w.U32(style), w.U32(0);
        w.U16(static_cast<WORD>(4 + column * 96)), w.U16(static_cast<WORD>(4 + (row % 20) * 14));
        w.U16(90), w.U16(12);
        w.U16(static_cast<WORD>(id));
        w.U16(0xFFFF), w.U16(cls);
        w.Str(text);
        w.U16(0);
    }
    return w.b;
}

INT_PTR DialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// The template in a global block of exactly its size, as a resource or a framework would hand it over.
class Block {
public:
    explicit Block(const std::vector<BYTE>& bytes) : mem_(GlobalAlloc(GMEM_MOVEABLE, bytes.size())) {
        auto* p = static_cast<BYTE*>(GlobalLock(mem_));
        for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = bytes[i];
    }
    ~Block() {
        GlobalUnlock(mem_);
        GlobalFree(mem_);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    LPCDLGTEMPLATEW get() const { return static_cast<LPCDLGTEMPLATEW>(GlobalLock(mem_)); }

private:
    HGLOBAL mem_;
};

void Pump(HWND dialog) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
}

int TabStops(int controls) {
    int stops = 2;  // OK and Cancel
    for (int i = 0; i < controls - 2; ++i) stops += i % 4 != 0 ? 1 : 0;
    return stops;
}

void CreateDialogOfControls(benchmark::State& state) {
    qvtest::ResetPlatform();
    const int controls = static_cast<int>(state.range(0));
    Block block(FormTemplate(controls));
    for (auto _ : state) {
        HWND dialog = CreateDialogIndirectParamW(nullptr, block.get(), nullptr, &DialogProc, 0);
        if (!dialog) {
            state.SkipWithError("the template was refused");
            break;
        }
        DestroyWindow(dialog);
    }
    state.SetItemsProcessed(state.iterations() * controls);
    state.counters["controls"] = controls;
    qvtest::ResetPlatform();
}

void TabRound(benchmark::State& state) {
    qvtest::ResetPlatform();
    const int controls = static_cast<int>(state.range(0));
    Block block(FormTemplate(controls));
    HWND dialog = CreateDialogIndirectParamW(nullptr, block.get(), nullptr, &DialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    const int stops = TabStops(controls);
    const HWND start = GetFocus();
    for (auto _ : state) {
        for (int i = 0; i < stops; ++i) {
            qvtest::PressKey(VK_TAB);
            Pump(dialog);
        }
        if (GetFocus() != start) {
            state.SkipWithError("a Tab round did not come back to the first control");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * stops);
    state.counters["tab_stops"] = stops;
    DestroyWindow(dialog);
    qvtest::ResetPlatform();
}

}  // namespace

BENCHMARK(CreateDialogOfControls)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TabRound)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

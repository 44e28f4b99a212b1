// The tabbed list box on controller-sized tag lists (Name, Data Type, Scope, Description):
// repainting the page shown, 1,000 pointer moves over clipped cells and a header drag that
// ends in SetTabStops, at 2,000 and 20,000 rows (the figures must not grow with the rows);
// and the tabbed combo box's SetupHorzScrollExtent over 2,000 and 20,000 items (linear).
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/combos/tabbed_combo_box.h"
#include "controls/lists/tabbed_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "win32/listbox.h"
#include "win32/messages.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 400;

CWnd& Owner() {
    static CWnd* owner = [] {
        qvtest::ResetPlatform();
        auto* w = new CWnd;
        w->CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 520, 460), nullptr, 0);
        return w;
    }();
    return *owner;
}

CString TagRow(int i) {
    CString row;
    row.Format(u"Conveyor_Station_%d_Motor_Run\tBOOL\tConveyor\tContactor of the motor of station %d of the line", i, i);
    return row;
}

struct List {
    std::unique_ptr<AF_CTabbedListBox> list = std::make_unique<AF_CTabbedListBox>();
    explicit List(int rows) {
        list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                     CRect(0, 24, kWidth, 24 + kHeight), &Owner(), 100);
        CWordArray stops;
        for (WORD s : {2, 120, 180, 250}) stops.Add(s);
        list->SetTabStops(stops);
        CStringList titles;
        for (const char16_t* t : {u"Name", u"Data Type", u"Scope", u"Description"}) titles.AddTail(t);
        list->CreateHeader(101, titles);
        for (int i = 0; i < rows; ++i) list->AddString(TagRow(i));
        list->SetTopIndex(rows / 2);
    }
};

// The lists live until the process ends: the platform's state goes with the process's static
// objects, so a window destroyed from a static destructor could find it gone.
List& ListOf(int rows) {
    static List* small = nullptr;
    static List* large = nullptr;
    List*& slot = rows <= 2000 ? small : large;
    if (!slot) slot = new List(rows);
    return *slot;
}

void PageRepaint(benchmark::State& state) {
    List& l = ListOf(static_cast<int>(state.range(0)));
    qvtest::Canvas canvas = qvtest::CreateCanvas(kWidth, kHeight);
    for (auto _ : state) l.list->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc), PRF_CLIENT);
    benchmark::DoNotOptimize(canvas.Pixel(10, 10));
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
}

// Alternating between two clipped cells: every other move brings the tip's tool back.
void PointerMoves(benchmark::State& state) {
    List& l = ListOf(static_cast<int>(state.range(0)));
    const int h = l.list->GetItemHeight(0);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            MSG msg{};
            msg.hwnd = l.list->m_hWnd;
            msg.message = WM_MOUSEMOVE;
            CPoint p(60 + (i & 1), (i / 2 % 2) * h + h / 2);
            l.list->ClientToScreen(&p);
            msg.pt = p;
            l.list->PreTranslateMessage(&msg);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void HeaderDrag(benchmark::State& state) {
    List& l = ListOf(static_cast<int>(state.range(0)));
    HWND bar = l.list->GetHeader()->m_hWnd;
    int x = 180;
    for (auto _ : state) {
        const int to = x == 180 ? 200 : 180;
        ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 8));
        ::SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 8));
        ::SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(to, 8));
        x = to;
    }
}

struct Combo {
    AF_CTabbedComboBoxEx combo;
    explicit Combo(int items) {
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                     CRect(0, 0, 160, 200), &Owner(), 200 + items % 7);
        for (int i = 0; i < items; ++i) {
            CString row;
            row.Format(u"Tag_%d\tDINT", i);
            combo.AddString(row);
        }
        combo.ShowDropDown(TRUE);
        qvtest::Canvas canvas = qvtest::CreateCanvas(8, 8);
        // The list's first colour request attaches it.
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ::GetComboBoxInfo(combo.m_hWnd, &info);
        ::SendMessageW(combo.m_hWnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(canvas.dc),
                       reinterpret_cast<LPARAM>(info.hwndList));
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
    }
    ~Combo() {
        combo.ShowDropDown(FALSE);
        combo.DestroyWindow();
    }
};

void ComboSizing(benchmark::State& state) {
    Combo c(static_cast<int>(state.range(0)));
    for (auto _ : state) c.combo.SetupHorzScrollExtent();
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(PageRepaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PointerMoves)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(HeaderDrag)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComboSizing)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The extended list control on 20,000 cross-reference rows x 5 columns: a page repaint; and
// MakeShortString over 100,000 cell texts, beside Qt 6's QFontMetrics::elidedText on the same
// texts and width in the same run. The bisection's measurements per text are counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/qt_elide_right_peer.h"
#include "controls/lists/list_ctrl_ex.h"
#include "controls/lists/short_string.h"
#include "mfc/afxwin.h"
#include "mfc/window_dc.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"

namespace {

constexpr int kRows = 20000;
constexpr int kTexts = 100000;
constexpr int kColumnWidth = 120;

struct Probe : AF_CListCtrlEx {
    using AF_CListCtrlEx::MakeShortString;
};

CWnd& Owner() {
    static CWnd* owner = [] {
        qvtest::ResetPlatform();
        auto* w = new CWnd;
        w->CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0);
        return w;
    }();
    return *owner;
}

HFONT DialogFont() {
    static HFONT font = [] {
        LOGFONTW lf{};
        lf.lfHeight = -11;
        std::u16string face = u"MS Shell Dlg";
        face.copy(lf.lfFaceName, face.size());
        return ::CreateFontIndirectW(&lf);
    }();
    return font;
}

Probe& List() {
    static Probe* list = [] {
        auto* l = new Probe;
        l->CreateEx(0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                    CRect(0, 0, 620, 460), &Owner(), 100);
        l->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        const char16_t* titles[] = {u"Routine", u"Rung", u"Instruction", u"Operand", u"Comment"};
        for (int c = 0; c < 5; ++c) l->InsertColumn(c, titles[c], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 120);
        for (int r = 0; r < kRows; ++r) {
            CString text;
            text.Format(u"Station_%d_Routine", r % 97);
            l->InsertItem(r, text);
            text.Format(u"%d", r);
            l->SetItemText(r, 1, text);
            l->SetItemText(r, 2, r % 3 ? u"XIC" : u"OTE");
            text.Format(u"Conveyor_Station_%d.Motor.Run_Permissive", r);
            l->SetItemText(r, 3, text);
            l->SetItemText(r, 4, u"Permissive of the station's motor from the line supervisor");
        }
        l->EnsureVisible(kRows / 2, FALSE);
        l->SetItemState(kRows / 2, LVIS_SELECTED, LVIS_SELECTED);
        return l;
    }();
    return *list;
}

std::vector<std::u16string>& Texts() {
    static std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> t;
        t.reserve(kTexts);
        for (int i = 0; i < kTexts; ++i) {
            std::u16string text = u"Conveyor_Station_" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                  u".Motor_" + std::u16string(static_cast<std::size_t>(i % 40), u'x') + u".Run";
            t.push_back(text);
        }
        return t;
    }();
    return texts;
}

void PageRepaint(benchmark::State& state) {
    Probe& l = List();
    for (auto _ : state) {
        ::InvalidateRect(l.m_hWnd, nullptr, TRUE);
        ::UpdateWindow(l.m_hWnd);
    }
}

void MakeShortString(benchmark::State& state) {
    Probe& l = List();
    CClientDC dc(&l);
    HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(DialogFont()));
    std::size_t total = 0;
    for (auto _ : state)
        for (const std::u16string& t : Texts()) total += static_cast<std::size_t>(l.MakeShortString(&dc, CString(t.c_str()), kColumnWidth, 2).GetLength());
    dc.SelectObject(old);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// The same shortening with a count of the measurements it takes per text.
void ShorteningMeasurements(benchmark::State& state) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, DialogFont());
    long measurements = 0;
    auto measure = [&](std::u16string_view part) {
        ++measurements;
        SIZE size{};
        ::GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
        return static_cast<int>(size.cx);
    };
    for (auto _ : state)
        for (const std::u16string& t : Texts()) benchmark::DoNotOptimize(qv::lists::ShortenToWidth(t, kColumnWidth, 2, measure));
    ::DeleteDC(dc);
    state.counters["measurements_per_text"] =
        static_cast<double>(measurements) / static_cast<double>(state.iterations() * kTexts);
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void QtElidedText(benchmark::State& state) {
    std::size_t total = 0;
    for (auto _ : state) total += qt_peer::ElideAll(Texts(), kColumnWidth - 2);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTexts);
}

}  // namespace

BENCHMARK(PageRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeShortString)->Unit(benchmark::kMillisecond);
BENCHMARK(ShorteningMeasurements)->Unit(benchmark::kMillisecond);
BENCHMARK(QtElidedText)->Unit(benchmark::kMillisecond);

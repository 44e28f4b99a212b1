// FormatText per typed character in a fixed-line-length edit holding 10 KB and 100 KB of a
// tag comment, wrapped at 80 columns; beside it Qt 6's QPlainTextEdit wrapping the same
// text at the same column, one character typed at the end each iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "controls/edits/fixed_line_length_edit.h"
#include "qvtest/reset.h"

#if defined(QV_HAVE_QT_PEER)
#include "qt_plain_text_peer.h"
#endif

namespace {

std::u16string Comment(std::size_t units) {
    std::u16string text;
    std::uint32_t seed = 99;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    while (text.size() < units) {
        for (std::uint32_t i = 0, n = 1 + next() % 10; i < n; ++i) text += static_cast<char16_t>(u'a' + next() % 26);
        text += u' ';
    }
    text.resize(units);
    return text;
}

void BM_FixedLineTyping(benchmark::State& state) {
    qvtest::ResetPlatform();
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
    QV_CFixedLineLengthEditControl edit;
    edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 700, 500), &parent, 1);
    edit.SetMaxLineLength(80);
    const std::u16string text = Comment(static_cast<std::size_t>(state.range(0)));
    edit.SetLimitTextEx(0x7FFFFFF);
    edit.SetWindowText(CString(text.data(), static_cast<int>(text.size())));
    edit.FormatText();
    for (auto _ : state) {
        int n = edit.GetWindowTextLength();
        edit.SetSel(n + 3 * 10000, n + 3 * 10000);  // the end, whatever the breaks
        edit.SendMessage(WM_CHAR, u'x');
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    edit.DestroyWindow();
    parent.DestroyWindow();
}
BENCHMARK(BM_FixedLineTyping)->Arg(10 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

#if defined(QV_HAVE_QT_PEER)
void BM_QtPlainTextTyping(benchmark::State& state) {
    qt_peer::FixedColumnEdit edit(Comment(static_cast<std::size_t>(state.range(0))), 80);
    int lines = 0;
    for (auto _ : state) lines = edit.Type(u'x');
    state.counters["lines"] = lines;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_QtPlainTextTyping)->Arg(10 * 1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

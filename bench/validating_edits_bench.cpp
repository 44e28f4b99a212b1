// The validating edits on large input: a paste of 10 KB to 1 MB into byte limits of 32, 255
// and 4,096 bytes (the limiting alone, and the whole paste through the control); cleaning a
// 100 KB paste of which half the characters are refused; completing a data type against
// 10,000 types at each keystroke. The limiting must stay linear in the size of the paste and
// give the same text as removing one code point at a time until the text fits; the
// benchmark checks that before it measures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/edits/limit_bytes_edit.h"
#include "controls/edits/name_edit.h"
#include "controls/edits/type_edit.h"
#include "mfc/afxwin.h"
#include "qvtest/clipboard.h"
#include "qvtest/host.h"
#include "qvtest/reset.h"
#include "win32/code_pages.h"
#include "win32/edit_control.h"

namespace {

// Text of `units` UTF-16 units mixing one-, two-, three- and four-byte characters.
std::u16string MixedText(std::size_t units) {
    static const std::u16string pattern = u"Tag_1 \u00E9\u20AC\U0001F600x\u00DF\u4E2D";
    std::u16string text;
    text.reserve(units + pattern.size());
    while (text.size() < units) text += pattern;
    text.resize(units);
    // Never end inside a pair.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.back() = u'z';
    return text;
}

int Utf8BytesWithTerminator(const CString& text) {
    return WideCharToMultiByte(CP_UTF8, 0, text.GetString(), -1, nullptr, 0, nullptr, nullptr);
}

void RemoveLastCodePoint(CString& text) {
    int n = text.GetLength();
    int cut = n - 1;
    if (cut > 0 && text[cut] >= 0xDC00 && text[cut] <= 0xDFFF && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
        --cut;
    text.Truncate(cut);
}

// The limiting as stated: one code point off the end at a time until the text fits.
CString ReferenceLimit(CString text, int limit) {
    while (Utf8BytesWithTerminator(text) > limit + 1) RemoveLastCodePoint(text);
    return text;
}

[[noreturn]] void Fail(const char* what, std::size_t units, int limit) {
    std::fprintf(stderr, "LimitPastedText differs from the reference (%s) for %zu units, limit %d\n", what, units, limit);
    std::abort();
}

// The one-at-a-time loop is quadratic, so it is run on the 10 KB text; for the larger ones the
// result is checked to be what that loop must end with: a prefix ending between code points
// that fits, one code point short of a text that does not.
void CheckAgainstReference(const std::u16string& source, const CString& limited, int limit) {
    const CString original(source.c_str(), static_cast<int>(source.size()));
    if (source.size() <= 10 * 1024) {
        if (limited != ReferenceLimit(original, limit)) Fail("loop", source.size(), limit);
        return;
    }
    if (original.Left(limited.GetLength()) != limited) Fail("prefix", source.size(), limit);
    if (Utf8BytesWithTerminator(limited) > limit + 1) Fail("fits", source.size(), limit);
    const int n = limited.GetLength();
    if (n > 0 && limited[n - 1] >= 0xD800 && limited[n - 1] <= 0xDBFF) Fail("half pair", source.size(), limit);
    if (n < original.GetLength()) {
        int next = n + 1;
        if (next < original.GetLength() && original[n] >= 0xD800 && original[n] <= 0xDBFF &&
            original[next] >= 0xDC00 && original[next] <= 0xDFFF)
            ++next;
        if (Utf8BytesWithTerminator(original.Left(next)) <= limit + 1) Fail("longest", source.size(), limit);
    }
}

void LimitPastedText(benchmark::State& state) {
    const std::size_t units = static_cast<std::size_t>(state.range(0)) * 1024;
    const int limit = static_cast<int>(state.range(1));
    const std::u16string source = MixedText(units);
    AF_CLimitBytesValidateControl edit(limit);
    {
        CString text(source.c_str(), static_cast<int>(source.size()));
        edit.LimitPastedText(text);
        CheckAgainstReference(source, text, limit);
    }
    for (auto _ : state) {
        CString text(source.c_str(), static_cast<int>(source.size()));
        benchmark::DoNotOptimize(edit.LimitPastedText(text));
        benchmark::DoNotOptimize(text.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(units * sizeof(char16_t)));
}
BENCHMARK(LimitPastedText)
    ->ArgsProduct({{10, 100, 1024}, {32, 255, 4096}})
    ->ArgNames({"KB", "limit"})
    ->Unit(benchmark::kMicrosecond);

// A framework parent with a child edit, so that EN_UPDATE is reflected to the edit.
struct Host {
    Host() {
        qvtest::ResetPlatform();
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 200),
                        nullptr, 0);
    }
    ~Host() {
        parent.DestroyWindow();
        qvtest::ResetPlatform();
    }
    void Make(CEdit& edit) {
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 310, 34), &parent, 100);
        edit.SendMessage(EM_SETLIMITTEXT, 0);
        ::SetFocus(edit.m_hWnd);
    }
    CWnd parent;
};

void PasteIntoByteLimit(benchmark::State& state) {
    const std::size_t units = static_cast<std::size_t>(state.range(0)) * 1024;
    const int limit = static_cast<int>(state.range(1));
    const std::u16string source = MixedText(units);
    Host host;
    AF_CLimitBytesValidateControl edit(limit);
    host.Make(edit);
    qvtest::PutClipboardText(source);
    for (auto _ : state) {
        edit.SetWindowText(u"");
        edit.SendMessage(WM_PASTE);
    }
    CString text;
    edit.GetWindowText(text);
    CheckAgainstReference(source, text, limit);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(units * sizeof(char16_t)));
    edit.DestroyWindow();
}
BENCHMARK(PasteIntoByteLimit)
    ->ArgsProduct({{10, 100, 1024}, {32, 255, 4096}})
    ->ArgNames({"KB", "limit"})
    ->Unit(benchmark::kMicrosecond);

// 100 KB (51,200 units) of which every other character is refused by the name rule.
void CleanNamePaste(benchmark::State& state) {
    std::u16string source;
    for (std::size_t i = 0; source.size() < 50 * 1024; ++i) {
        source += static_cast<char16_t>(u'a' + i % 26);
        source += (i % 3 == 0) ? u' ' : u'-';  // blanks become underscores, dashes go
    }
    Host host;
    Qv_CValidatNameControl edit;
    host.Make(edit);
    qvtest::PutClipboardText(source);
    for (auto _ : state) {
        edit.SetWindowText(u"");
        edit.SendMessage(WM_PASTE);
    }
    if (edit.GetWindowTextLength() <= 0) std::abort();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size() * sizeof(char16_t)));
    edit.DestroyWindow();
}
BENCHMARK(CleanNamePaste)->Unit(benchmark::kMicrosecond);

// One keystroke of a data-type name whose only match is the last of 10,000 types.
void CompleteDataTypeKeystroke(benchmark::State& state) {
    Host host;
    JmController* plc = qvtest::host::AddController(u"PLC");
    for (int i = 0; i < 10000; ++i) {
        CString name;
        name.Format(u"UDT_%05d", i);
        qvtest::host::AddDataType(plc, name, i % 10 != 3);
    }
    Qv_CValidateTypeControl edit;
    edit.SetController(plc);
    host.Make(edit);
    const std::u16string typed = u"udt_09999";
    std::size_t keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit.SetWindowText(u"UDT_0999");
        edit.SendMessage(EM_SETSEL, 8, 8);
        state.ResumeTiming();
        edit.SendMessage(WM_CHAR, u'9', 1);
        ++keystrokes;
    }
    CString text;
    edit.GetWindowText(text);
    if (text != CString(u"UDT_09999")) std::abort();
    // And a whole name typed from the start, each keystroke completing.
    edit.SetWindowText(u"");
    for (char16_t ch : typed) edit.SendMessage(WM_CHAR, ch, 1);
    edit.GetWindowText(text);
    if (text != CString(u"UDT_09999")) std::abort();
    state.SetItemsProcessed(static_cast<int64_t>(keystrokes));
    edit.DestroyWindow();
}
BENCHMARK(CompleteDataTypeKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

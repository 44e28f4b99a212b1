// The truncating path combo box with 2,000 and 20,000 project paths: every row cut again by
// OnSize when the width changes, and FindStringExact for the last path (the whole list
// compared). Beside them, in the same run, Qt 6's QFontMetrics::elidedText(Qt::ElideMiddle)
// on the same paths, the same width and font size, and the same search over Qt's strings.
// Both sides must grow linearly with the paths: ten times the paths, ten times the time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/qt_elide_peer.h"
#include "controls/combos/truncating_path_combo_box.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"
#include "win32/combobox.h"
#include "win32/text_output.h"

namespace {

constexpr int kWidth = 260;
constexpr int kFontPixels = 11;

std::u16string Number(int n) {
    std::u16string s;
    do {
        s.insert(s.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n);
    return s;
}

// Project files as an engineering station keeps them: local drives and a plant file server,
// folders by plant, line and controller.
std::vector<std::u16string> ProjectPaths(int count) {
    static const char16_t* const kPlants[] = {u"Bottling", u"Packaging", u"Water Treatment", u"Press Shop"};
    std::vector<std::u16string> paths;
    paths.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::u16string root = i % 5 == 4 ? u"\\\\plant-server\\projects\\" : u"C:\\Projects\\";
        paths.push_back(root + kPlants[i % 4] + u"\\Line_" + Number(i % 13) + u"\\Controller_" + Number(i) +
                        u"\\Programs\\MainProgram_" + Number(i % 50) + u"\\Station_" + Number(i) + u".qvproj");
    }
    return paths;
}

int RoomOf(CWnd& combo) {
    CRect client;
    combo.GetClientRect(&client);
    return client.Width() - (::GetSystemMetrics(SM_CXVSCROLL) + 3);
}

struct Ours {
    CWnd owner;
    AF_CTruncatingPathComboBox combo;
    HFONT font = nullptr;
    std::vector<std::u16string> paths;

    explicit Ours(int count) : paths(ProjectPaths(count)) {
        qvtest::ResetPlatform();
        owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400),
                       nullptr, 0);
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                     CRect(10, 10, 10 + kWidth, 300), &owner, 100);
        LOGFONTW lf{};
        lf.lfHeight = -kFontPixels;
        std::u16string face = u"MS Shell Dlg";
        face.copy(lf.lfFaceName, face.size());
        font = ::CreateFontIndirectW(&lf);
        combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        combo.Initialize();
        for (const std::u16string& p : paths) combo.AddString(p.c_str());
        combo.SetCurSel(0);
    }
    ~Ours() {
        combo.DestroyWindow();
        owner.DestroyWindow();
        ::DeleteObject(font);
        qvtest::ResetPlatform();
    }
};

void Recut_Qv(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ours ours(count);
    int width = kWidth;
    for (auto _ : state) {
        // One pixel narrower and back: OnSize cuts every row again from its full path.
        width = width == kWidth ? kWidth - 1 : kWidth;
        ::SetWindowPos(ours.combo.m_hWnd, nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (ours.combo.GetCount() != count) state.SkipWithError("rows lost in the re-cut");
    state.SetItemsProcessed(state.iterations() * count);
}

void FindStringExact_Qv(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Ours ours(count);
    const std::u16string& last = ours.paths.back();
    std::u16string wanted = last;
    for (char16_t& c : wanted)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    for (auto _ : state) benchmark::DoNotOptimize(ours.combo.FindStringExact(-1, wanted.c_str()));
    if (ours.combo.FindStringExact(-1, wanted.c_str()) != count - 1) state.SkipWithError("the last path not found");
    state.SetItemsProcessed(state.iterations() * count);
}

// Qt at the width our rows are cut to.
int QtRoom() {
    static const int room = [] {
        Ours probe(1);
        return RoomOf(probe.combo);
    }();
    return room;
}

void Elide_Qt(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int room = QtRoom();
    qt_peer::ElidedPaths qt(ProjectPaths(count), kFontPixels);
    int changed = 0;
    for (auto _ : state) changed = qt.ElideAll(room);
    state.counters["elided"] = changed;
    state.SetItemsProcessed(state.iterations() * count);
}

void FindExact_Qt(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::u16string> paths = ProjectPaths(count);
    qt_peer::ElidedPaths qt(paths, kFontPixels);
    std::u16string wanted = paths.back();
    for (char16_t& c : wanted)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    for (auto _ : state) benchmark::DoNotOptimize(qt.FindExact(wanted));
    if (qt.FindExact(wanted) != count - 1) state.SkipWithError("the last path not found");
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(Recut_Qv)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Elide_Qt)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindStringExact_Qv)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindExact_Qt)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The language order (QvLocaleNameLess: CompareStringW in the default locale, then code
// units, then the locale order) sorting 100 and 1,000 locale names of mixed scripts, some
// differing only in case, beside one ICU collator sorting the same names with ucol_strcoll,
// in the same run; and InitLanguageList filling a tree list box with 1,000 languages.
#include <benchmark/benchmark.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls/trees/tree_list_box.h"
#include "frames/translation/doc_lang_list_loader.h"
#include "mfc/afxwin.h"
#include "qvtest/host.h"
#include "qvtest/reset.h"
#include "win32/listbox.h"

namespace {

// Names in Latin, Cyrillic, Greek and CJK, every fourth one an upper-case twin of another.
std::vector<std::u16string> Names(int n) {
    static const std::u16string stems[] = {
        u"Werk",  u"\u0426\u0435\u0445", u"\u0393\u03C1\u03B1\u03BC\u03BC\u03AE", u"\u5DE5\u5834",
        u"plant", u"\u00C9tage"};
    // The fixed seed makes repeated calls return the same list, so both sorting benchmarks get the
    // same names.
    std::mt19937 rng(7);
    std::vector<std::u16string> out;
    for (int i = 0; i < n; ++i) {
        // The letter from i % 26 and the two digits keep these names distinct up to i = 2599: i =
        // 30 gives e and -10, i = 290 gives e and -11.
        std::u16string s = stems[rng() % 6] + u" " + std::u16string(1, static_cast<char16_t>(u'a' + rng() % 26)) +
                           std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"-" +
                           std::u16string(1, static_cast<char16_t>(u'0' + (i / 26) % 10)) +
                           std::u16string(1, static_cast<char16_t>(u'0' + (i / 260) % 10));
        // i = 3, 7, 11 and so on repeat the name before them with ASCII letters raised, Werk to
        // WERK. Cyrillic and Greek letters keep their case, so there only the Latin suffix
        // differs.
        if (i % 4 == 3 && !out.empty()) {
            s = out[static_cast<std::size_t>(i - 1)];
            for (char16_t& c : s)
                if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        }
        out.push_back(s);
    }
    return out;
}

// Resets the platform before adding the locales, so callers create controllers and windows only
// after this call. The running number gives each locale its own culture name.
std::vector<JmLocale> Locales(int n) {
    qvtest::ResetPlatform();
    std::vector<JmLocale> out;
    int i = 0;
    for (const std::u16string& name : Names(n)) {
        CString culture;
        culture.Format(u"x-bench-%d", i++);
        out.push_back(qvtest::host::AddCustomLocale(culture, CString(name.c_str()), CString(name.c_str())));
    }
    return out;
}

void BM_LocaleNameLess(benchmark::State& state) {
    const std::vector<JmLocale> base = Locales(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The sort works on a copy; sorting base itself would leave every later iteration with
        // ordered input.
        std::vector<JmLocale> v = base;
        std::sort(v.begin(), v.end(), &QvLocaleNameLess);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LocaleNameLess)->Arg(100)->Arg(1000)->Complexity();

void BM_IcuCollatorSort(benchmark::State& state) {
    const std::vector<std::u16string> base = Names(static_cast<int>(state.range(0)));
    // ICU calls do nothing when handed a failed status, so it must start as U_ZERO_ERROR. One
    // collator serves all comparisons, and opening it is not timed.
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("en_US", &status);
    for (auto _ : state) {
        std::vector<std::u16string> v = base;
        std::sort(v.begin(), v.end(), [c](const std::u16string& a, const std::u16string& b) {
            return ucol_strcoll(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                static_cast<int32_t>(b.size())) == UCOL_LESS;
        });
        benchmark::DoNotOptimize(v.data());
    }
    ucol_close(c);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IcuCollatorSort)->Arg(100)->Arg(1000)->Complexity();

void BM_InitLanguageList(benchmark::State& state) {
    const std::vector<JmLocale> locales = Locales(static_cast<int>(state.range(0)));
    JmController* controller = qvtest::host::AddController(u"Bench");
    for (const JmLocale& l : locales) qvtest::host::AddProjectLocale(controller, l);
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    QV_CTreeListBox list;
    list.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 300, 200), &owner, 1);
    QV_CDocLangListLoader loader(controller);
    for (auto _ : state) {
        // Each fill starts from a cleared tree; clearing the rows of the last one is part of the
        // measured time.
        list.ResetTreeContents();
        loader.InitLanguageList(&list, false, true, false, true, 0);
    }
    state.SetComplexityN(state.range(0));
    // m_pController is static and outlives the loader, so it is set to null here to keep a later
    // run from finding this run's controller.
    QV_CDocLangListLoader::m_pController = nullptr;
    list.DestroyWindow();
    owner.DestroyWindow();
}
// Complexity() without an argument lets the library choose the growth curve that fits the two
// sizes best.
BENCHMARK(BM_InitLanguageList)->Arg(100)->Arg(1000)->Complexity();

}  // namespace

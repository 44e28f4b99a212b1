/*
 * Fills tree lists, combos and plain list boxes with language names, and turns a chosen name back
 * into a locale. Locales come from the comment table of one static controller shared by all
 * loaders; they are copied to a vector, sorted by display name and added with an image that marks
 * the default locale or one holding documentation. InitLanguageList strings the sections together,
 * using the counts that the section loaders return to place separators and headers. A holder class
 * at the end owns a loader.
 */
#include "frames/translation/doc_lang_list_loader.h"

#include <algorithm>
#include <vector>

#include "controls/combos/tree_combo_box.h"
#include "controls/trees/tree_list_box.h"
#include "resource.h"
#include "win32/collation.h"

// Each new loader overwrites this for every other loader, and destroying a loader leaves it set.
// The controller is not owned here and has to outlive its use.
JmController* QV_CDocLangListLoader::m_pController = nullptr;

namespace {

// The invariant language's name, loaded on first use and kept.
CString& InvariantName() {
    static CString name;
    return name;
}

CString Text(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// Compares code unit by code unit, and a name that is the start of another comes first: "Deutsch"
// before "Deutsch (Schweiz)". It returns 0 only for identical strings.
int Ordinal(const CString& a, const CString& b) {
    const int n = std::min(a.GetLength(), b.GetLength());
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}

void Sort(std::vector<JmLocale>& locales) { std::sort(locales.begin(), locales.end(), &QvLocaleNameLess); }

std::vector<JmLocale> ToVector(const CArray<JmLocale>& a) {
    std::vector<JmLocale> v;
    v.reserve(static_cast<std::size_t>(a.GetSize()));
    for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
}

JmCommentTable* Table() {
    // Null without a controller, so each caller has to cope with having no table.
    return QV_CDocLangListLoader::m_pController ? QV_CDocLangListLoader::m_pController->GetCommentTable() : nullptr;
}

// Falls back to the built-in locales, so GetLocale and the custom list still work without a table,
// while the sections read straight from the table stay empty.
std::vector<JmLocale> AllLocales() {
    CArray<JmLocale> all;
    if (JmCommentTable* table = Table())
        table->GetAllLocales(all);
    else
        JmLocale::GetAllBuiltinLocales(all);
    return ToVector(all);
}

// 1 for the default locale, else 0 when it holds documentation, else -1.
int ImageOf(const JmLocale& locale, const JmLocale& defaultLocale, const JmCommentTable* table) {
    if (!table) return -1;
    // Tested first, so a default locale that also holds documentation gets 1, not 0.
    if (locale == defaultLocale) return 1;
    return table->IsLocaleUsed(locale) ? 0 : -1;
}

void AddLanguage(QV_CTreeListBox* list, const JmLocale& locale, int image) {
    // The item carries only the name, not the locale; GetLocale finds the locale again from that
    // text.
    list->AddItem(locale.LocalizedName(), image, image, 0, -1, nullptr, false);
}

}  // namespace

int QvCompareLanguageNames(LCID lcid, const CString& a, const CString& b) {
    const int r = CompareStringW(lcid, 0, a.GetString(), -1, b.GetString(), -1);
    if (r == CSTR_LESS_THAN) return -1;
    if (r == CSTR_GREATER_THAN) return 1;
    // Reached when the collation calls the names equal, and also when CompareStringW fails and
    // returns 0. Different names therefore never compare as equal.
    return Ordinal(a, b);
}

bool QvLocaleNameLess(const JmLocale& a, const JmLocale& b) {
    // Fixed at the first call, so all later sorts use the same collation even if the default
    // locale changes.
    static const LCID lcid = JmLocale::GetDefaultLocale().Lcid();
    if (const int r = QvCompareLanguageNames(lcid, a.LocalizedName(), b.LocalizedName())) return r < 0;
    // Locales sharing a display name are ordered by their own comparison, which gives std::sort a
    // definite order and brings equal locales together.
    return a.Compare(b) < 0;
}

QV_CDocLangListLoader::QV_CDocLangListLoader(JmController* controller) { m_pController = controller; }

QV_CDocLangListLoader::~QV_CDocLangListLoader() = default;

CString QV_CDocLangListLoader::GetInvariantLanguageName() {
    CString& name = InvariantName();
    if (name.IsEmpty()) name = Text(IDS_DOCLANG_NONE);
    return name;
}

bool QV_CDocLangListLoader::GetLocale(JmLocale& locale, const CString& name) {
    // An empty name counts as the invariant language and succeeds. An unknown name also yields the
    // invariant locale, but with false, so only the return value tells the two apart.
    if (name.IsEmpty() || name.CompareNoCase(GetInvariantLanguageName()) == 0) {
        locale = JmLocale::GetInvariantLocale();
        return true;
    }
    for (const JmLocale& l : AllLocales())
        if (l.LocalizedName().CompareNoCase(name) == 0) {
            locale = l;
            return true;
        }
    locale = JmLocale::GetInvariantLocale();
    return false;
}

void QV_CDocLangListLoader::AddNone(QV_CTreeListBox* list) {
    list->AddItem(GetInvariantLanguageName(), -1, -1, 0, -1, nullptr, false);
}

// Sections go in a fixed order: none, languages with content, custom ones, all. Existing items are
// not cleared here; InitLanguageCombo does that before calling.
void QV_CDocLangListLoader::InitLanguageList(QV_CTreeListBox* list, bool contentOnly, bool addNone, bool skipCustom,
                                             bool headers, int gutter) {
    if (!list) return;
    list->DrawTreeLines(false);
    if (gutter > 0) list->SetLeftGutterSize(gutter);
    if (addNone) AddNone(list);
    const int n = LoadAllLanguagesWithContent(list, skipCustom, headers);
    if (contentOnly) return;
    // A separator follows only a section that added something. With n = 2 and c = 0 the list
    // reads: content, separator, header, all languages.
    if (n > 0) list->AddSeparator();
    int c = 0;
    if (!skipCustom) c = InitCustomLanguageList(list, headers);
    if (c > 0) list->AddSeparator();
    if (headers) {
        // With no section above it, the full list needs no header to set it apart.
        if (c == 0 && n == 0) {
            LoadAllLanguages(list, skipCustom);
            return;
        }
        list->AddHeader(Text(IDS_DOCLANG_ALL));
    }
    LoadAllLanguages(list, skipCustom);
}

void QV_CDocLangListLoader::InitLanguageCombo(AF_CTreeComboBoxEx* combo, bool contentOnly, bool addNone,
                                              bool skipCustom, bool headers) {
    if (!combo) return;
    combo->UseTree(TRUE);
    QV_CTreeListBox* list = combo->GetListBox();
    if (!list) return;
    list->ResetTreeContents();
    InitLanguageList(list, contentOnly, addNone, skipCustom, headers, 3);
}

int QV_CDocLangListLoader::LoadAllLanguagesWithContent(QV_CTreeListBox* list, bool skipCustom, bool headers) {
    JmCommentTable* table = Table();
    if (!table || !list) return 0;
    const JmLocale current = table->GetCurrentLocale(0);
    const JmLocale defaultLocale = table->GetDefaultLocale();
    CArray<JmLocale> usedArray;
    table->GetAllUsedLocales(usedArray);
    std::vector<JmLocale> used = ToVector(usedArray);
    if (used.empty()) return 0;
    // No header when the invariant locale is the only one used. The first element is looked at
    // only when it is the sole one, so the array need not be sorted yet.
    if (headers && (used.size() > 1 || !used[0].IsInvariant())) list->AddHeader(Text(IDS_DOCLANG_WITH_CONTENT));
    // The current language is lifted to the top only if it has content, is not invariant and is
    // not a custom one the caller wants left out.
    const bool currentFirst =
        table->IsLocaleUsed(current) && !current.IsInvariant() && !(skipCustom && current.IsCustom());
    if (currentFirst) AddLanguage(list, current, current == defaultLocale ? 1 : 0);
    Sort(used);
    int skipped = 0;
    for (const JmLocale& l : used) {
        if (l.LocalizedName().IsEmpty() || (skipCustom && l.IsCustom())) {
            ++skipped;
            continue;
        }
        if (currentFirst && l == current) continue;
        AddLanguage(list, l, l == defaultLocale ? 1 : 0);
    }
    // The lifted language is counted once, through its place in used: for de, en and fr with en
    // current, the list shows en, de, fr and the result is 3.
    return static_cast<int>(used.size()) - skipped;
}

void QV_CDocLangListLoader::LoadAllLanguages(QV_CTreeListBox* list, bool skipCustom) {
    JmCommentTable* table = Table();
    if (!table || !list) return;
    const JmLocale defaultLocale = table->GetDefaultLocale();
    CArray<JmLocale> allArray;
    table->GetAllLocales(allArray);
    std::vector<JmLocale> all = ToVector(allArray);
    Sort(all);
    for (const JmLocale& l : all) {
        // Locales that are not a specific culture are left out. Those already listed as having
        // content are not, so they appear a second time here.
        if (l.LocalizedName().IsEmpty() || (skipCustom && l.IsCustom()) || !l.IsSpecificCulture()) continue;
        AddLanguage(list, l, ImageOf(l, defaultLocale, table));
    }
}

namespace {

std::vector<JmLocale> CustomLocales() {
    std::vector<JmLocale> custom;
    for (const JmLocale& l : AllLocales())
        if (l.IsCustom()) custom.push_back(l);
    Sort(custom);
    return custom;
}

}  // namespace

int QV_CDocLangListLoader::InitCustomLanguageList(QV_CTreeListBox* list, bool header) {
    if (!list) return 0;
    const std::vector<JmLocale> custom = CustomLocales();
    if (header && !custom.empty()) list->AddHeader(Text(IDS_DOCLANG_CUSTOM));
    JmCommentTable* table = Table();
    // Without a table the empty locale is only a placeholder: ImageOf returns -1 before comparing
    // it.
    const JmLocale defaultLocale = table ? table->GetDefaultLocale() : JmLocale();
    for (const JmLocale& l : custom) AddLanguage(list, l, ImageOf(l, defaultLocale, table));
    return static_cast<int>(custom.size());
}

int QV_CDocLangListLoader::InitCustomLanguageList(CListBox* listBox) {
    if (!listBox) return 0;
    const std::vector<JmLocale> custom = CustomLocales();
    for (const JmLocale& l : custom) listBox->AddString(l.LocalizedName());
    return static_cast<int>(custom.size());
}

void QV_CDocLangListLoader::InitLanguageComboFromArray(AF_CTreeComboBoxEx* combo, CArray<JmLocale>* locales) {
    JmCommentTable* table = Table();
    if (!combo || !locales || !table) return;
    combo->UseTree(TRUE);
    QV_CTreeListBox* list = combo->GetListBox();
    if (!list) return;
    list->ResetTreeContents();
    std::vector<JmLocale> sorted = ToVector(*locales);
    Sort(sorted);
    // The caller's array is put into sorted order too, at the same size and with duplicates kept;
    // only the list drops them.
    for (INT_PTR i = 0; i < locales->GetSize(); ++i) (*locales)[i] = sorted[static_cast<std::size_t>(i)];
    const JmLocale defaultLocale = table->GetDefaultLocale();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Comparing with the previous entry is enough, because sorting has placed equal locales
        // side by side.
        if (i > 0 && sorted[i] == sorted[i - 1]) continue;
        AddLanguage(list, sorted[i], ImageOf(sorted[i], defaultLocale, table));
    }
}

QV_CDocLangListLoaderHolder::QV_CDocLangListLoaderHolder() = default;

QV_CDocLangListLoaderHolder::~QV_CDocLangListLoaderHolder() {
    delete m_pLoader;
    m_pLoader = nullptr;
}

// Takes ownership, so the loader must come from new and must not be deleted elsewhere. Setting the
// same pointer again returns early; otherwise the holder would delete the loader it goes on to
// keep. Null just drops the current one.
void QV_CDocLangListLoaderHolder::SetLoader(QV_CDocLangListLoader* loader) {
    if (loader == m_pLoader) return;
    delete m_pLoader;
    m_pLoader = loader;
}

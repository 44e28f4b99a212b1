// Documentation-language lists: the grouped rows and images as exact lists, the language
// order, GetLocale and the holder.
#include "frames/translation/doc_lang_list_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combos/tree_combo_box.h"
#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/host.h"
#include "support/platform_test.h"
#include "win32/listbox.h"

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY;

// Code units of 128 and above become '?', so expected rows can be written as plain narrow
// literals. A surrogate pair would give two of them.
std::string Narrow(const CString& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out.push_back(s[i] < 128 ? static_cast<char>(s[i]) : '?');
    return out;
}

// Rows as "text image", headers as "[text]", separators as "---".
std::vector<std::string> Rows(QV_CTreeListBox& list) {
    std::vector<std::string> rows;
    // Only the root nodes are read, which is enough for the flat rows expected below; a node
    // placed under another would go unseen.
    CTreeNodeArray& roots = list.GetRoots();
    for (INT_PTR i = 0; i < roots.GetSize(); ++i) {
        CTreeNode* n = roots[i];
        if (n->IsSeparator())
            rows.push_back("---");
        else if (n->IsHeader())
            rows.push_back("[" + Narrow(n->GetDisplayText()) + "]");
        else
            rows.push_back(Narrow(n->GetDisplayText()) + " " + std::to_string(n->GetImageIndex(0)));
    }
    return rows;
}

using Rowset = std::vector<std::string>;

// Gives each test an empty tree list box under a visible owner window, and a controller with one
// component. The tests add the languages themselves, often through Project, before they build a
// loader.
class DocLangListTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                   nullptr));
        ASSERT_TRUE(list.Create(kTreeStyle, CRect(0, 0, 300, 200), &owner, 100));
        controller = qvtest::host::AddController(u"PLC1");
        component = qvtest::host::AddComponent(controller, u"Motor");
    }
    void TearDown() override {
        // The pointer is static and outlives the loaders, so without this it would carry the
        // test's controller into the next test.
        QV_CDocLangListLoader::m_pController = nullptr;
        list.DestroyWindow();
        owner.DestroyWindow();
        PlatformTest::TearDown();
    }
    // English (default) and German documented, French and Japanese not, German current,
    // a neutral culture and optionally a custom one.
    void Project(bool custom) {
        // The neutral "de" is in the project but gets no row in the lists expected below.
        for (LPCWSTR name : {u"en-US", u"de-DE", u"fr-FR", u"ja-JP", u"de"})
            qvtest::host::AddProjectLocale(controller, JmLocale(name));
        if (custom) {
            plant = qvtest::host::AddCustomLocale(u"x-plant", u"Plant Jargon", u"Plant Jargon");
            qvtest::host::AddProjectLocale(controller, plant);
        }
        qvtest::host::SetProjectDefaultLocale(controller, JmLocale(u"en-US"));
        qvtest::host::SetCurrentLocale(controller, JmLocale(u"de-DE"));
        qvtest::host::SetDescription(component, JmLocale(u"en-US"), u"Main drive motor");
        qvtest::host::SetDescription(component, JmLocale(u"de-DE"), u"Hauptantriebsmotor");
    }

    CWnd owner;
    QV_CTreeListBox list;
    JmController* controller = nullptr;
    JmComponent* component = nullptr;
    JmLocale plant;
};

TEST_F(DocLangListTest, AllGroupsWithHeadersSeparatorsAndNone) {
    Project(true);
    QV_CDocLangListLoader loader(controller);
    loader.InitLanguageList(&list, false, true, false, true, 5);
    // The documented group puts the current language before the default one, so German precedes
    // English, while the group of all languages goes by display name. A language may stand in
    // several groups: English and German come twice, and so does Plant Jargon. Image 0 marks the
    // current language here, 1 the default, and the rest have -1.
    EXPECT_EQ(Rows(list), (Rowset{"<None> -1", "[Languages with Documentation Content:]", "German (Germany) 0",
                                  "English (United States) 1", "---", "[Custom Languages:]", "Plant Jargon -1", "---",
                                  "[All Languages:]", "English (United States) 1", "French (France) -1",
                                  "German (Germany) 0", "Japanese (Japan) -1", "Plant Jargon -1"}));
}

TEST_F(DocLangListTest, SwitchesLeaveOutGroups) {
    Project(true);
    QV_CDocLangListLoader loader(controller);
    // The first flag confines the list to the documented languages: the project has a custom
    // language and the third flag does not skip it, yet no custom group appears.
    loader.InitLanguageList(&list, true, false, false, false, 0);
    EXPECT_EQ(Rows(list), (Rowset{"German (Germany) 0", "English (United States) 1"}));
    // Emptied between the two fills so that the second expectation covers the second call's rows
    // alone.
    list.ResetTreeContents();
    loader.InitLanguageList(&list, false, false, true, false, 0);  // custom ones skipped, no headers
    EXPECT_EQ(Rows(list), (Rowset{"German (Germany) 0", "English (United States) 1", "---", "English (United States) 1",
                                  "French (France) -1", "German (Germany) 0", "Japanese (Japan) -1"}));
}

TEST_F(DocLangListTest, NoContentAndNoCustomGivesTheLanguagesWithoutHeader) {
    for (LPCWSTR name : {u"fr-FR", u"en-GB"}) qvtest::host::AddProjectLocale(controller, JmLocale(name));
    qvtest::host::SetProjectDefaultLocale(controller, JmLocale(u"en-GB"));
    QV_CDocLangListLoader loader(controller);
    // Headers are asked for, but with no documented language and the custom ones skipped a single
    // group remains, and it gets neither header nor separator. The default language keeps image 1
    // although it has no documentation.
    loader.InitLanguageList(&list, false, false, true, true, 0);
    // A new project already holds the host's default language.
    EXPECT_EQ(Rows(list), (Rowset{"English (United Kingdom) 1", "English (United States) -1", "French (France) -1"}));
}

TEST_F(DocLangListTest, OnlyTheInvariantLanguageUsedGivesNoContentHeader) {
    qvtest::host::AddProjectLocale(controller, JmLocale(u"en-US"));
    qvtest::host::SetDescription(component, JmLocale(), u"language-neutral");
    QV_CDocLangListLoader loader(controller);
    loader.InitLanguageList(&list, true, false, false, true, 0);
    // Only the absence of '[' is checked, since headers are the rows that Rows puts in brackets.
    // The test leaves open which other rows appear, and an empty list passes too.
    const Rowset rows = Rows(list);
    for (const std::string& r : rows) EXPECT_EQ(r.find('['), std::string::npos) << r;
}

TEST_F(DocLangListTest, WithoutAControllerOnlyTheCustomGroupFromTheBuiltInLocales) {
    qvtest::host::AddCustomLocale(u"x-yard", u"Yard Talk", u"Yard Talk");
    QV_CDocLangListLoader loader(nullptr);
    loader.InitLanguageList(&list, false, false, false, true, 0);
    // With a null controller there is no project to take languages from, so the last header stands
    // with no rows under it. The custom locale is still found, because it is registered with the
    // host and not with a project.
    EXPECT_EQ(Rows(list), (Rowset{"[Custom Languages:]", "Yard Talk -1", "---", "[All Languages:]"}));

    CListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &owner, 101));
    EXPECT_EQ(loader.InitCustomLanguageList(&plain), 1);
    EXPECT_EQ(plain.GetCount(), 1);
    // A null list box adds nothing and gives a count of 0, where the real one above gave 1 for its
    // single row.
    EXPECT_EQ(loader.InitCustomLanguageList(static_cast<CListBox*>(nullptr)), 0);
    JmLocale found;
    // GetLocale is static and works from the shared controller, which the loader above has set to
    // null. The match ignores case.
    EXPECT_TRUE(QV_CDocLangListLoader::GetLocale(found, u"yard talk"));
    EXPECT_EQ(found.Name(), CString(u"x-yard"));
}

TEST_F(DocLangListTest, GetLocaleByDisplayName) {
    Project(false);
    QV_CDocLangListLoader loader(controller);
    // Starts as a real language so that the first pass of the loop proves the call overwrote it
    // with the invariant locale.
    JmLocale l(u"fr-FR");
    for (LPCWSTR none : {u"<none>", u"<NONE>", u""}) {
        EXPECT_TRUE(QV_CDocLangListLoader::GetLocale(l, none));
        EXPECT_TRUE(l.IsInvariant());
    }
    EXPECT_TRUE(QV_CDocLangListLoader::GetLocale(l, u"german (GERMANY)"));
    EXPECT_EQ(l.Name(), CString(u"de-DE"));
    // The locale still holds de-DE from the call above, so this shows that a failed lookup resets
    // it as well.
    EXPECT_FALSE(QV_CDocLangListLoader::GetLocale(l, u"Klingon"));
    EXPECT_TRUE(l.IsInvariant());
    EXPECT_FALSE(QV_CDocLangListLoader::GetLocale(l, u"Spanish (Spain)"));  // not in the project
    EXPECT_EQ(QV_CDocLangListLoader::GetInvariantLanguageName(), CString(u"<None>"));
}

TEST_F(DocLangListTest, NamesEqualInCollationAreOrderedByTheirCodeUnits) {
    // Canonically equivalent spellings collate equal; the decomposed one has the smaller unit.
    JmLocale composed = qvtest::host::AddCustomLocale(u"x-one", u"Caf\u00E9", u"Caf\u00E9");
    JmLocale decomposed = qvtest::host::AddCustomLocale(u"x-two", u"Cafe\u0301", u"Cafe\u0301");
    // The names first differ at the fourth unit, 0x0065 for the plain e against 0x00E9 for the
    // composed letter, so the decomposed name comes first.
    EXPECT_TRUE(QvLocaleNameLess(decomposed, composed));
    EXPECT_FALSE(QvLocaleNameLess(composed, decomposed));
    // A name must not be less than itself, or the comparison could not be used for sorting.
    EXPECT_FALSE(QvLocaleNameLess(composed, composed));
    EXPECT_TRUE(QvLocaleNameLess(JmLocale(u"en-US"), JmLocale(u"fr-FR")));
    EXPECT_TRUE(QvLocaleNameLess(JmLocale(u"fr-FR"), JmLocale(u"ja-JP")));
}

TEST_F(DocLangListTest, ComboFromAnArrayListsEachLocaleOnceAndSortsTheArray) {
    Project(false);
    AF_CTreeComboBoxEx combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST,
                             CRect(0, 0, 200, 200), &owner, 102));
    CArray<JmLocale> locales;
    for (LPCWSTR name : {u"fr-FR", u"de-DE", u"en-US", u"de-DE"}) locales.Add(JmLocale(name));
    QV_CDocLangListLoader loader(controller);
    loader.InitLanguageComboFromArray(&combo, &locales);
    // The caller's own array is reordered, by display name and not by code: English, French,
    // German, German. By code de-DE would have come first. Both German entries stay in the array,
    // at 2 and 3, while the combo below shows only one.
    EXPECT_EQ(locales[0].Name(), CString(u"en-US"));
    EXPECT_EQ(locales[3].Name(), CString(u"de-DE"));
    ASSERT_NE(combo.GetListBox(), nullptr);
    EXPECT_EQ(Rows(*combo.GetListBox()),
              (Rowset{"English (United States) 1", "French (France) -1", "German (Germany) 0"}));

    // The same combo is filled again without being emptied first, and the rows from the array must
    // not remain.
    loader.InitLanguageCombo(&combo, true, true, false, true);
    EXPECT_EQ(Rows(*combo.GetListBox()), (Rowset{"<None> -1", "[Languages with Documentation Content:]",
                                                 "German (Germany) 0", "English (United States) 1"}));
    combo.DestroyWindow();
}

int g_loadersGone = 0;
// Counts deletions made through the base class pointer. The override on the destructor compiles
// only while the base destructor is virtual, which the holder depends on.
class CountedLoader : public QV_CDocLangListLoader {
public:
    explicit CountedLoader(JmController* c) : QV_CDocLangListLoader(c) {}
    ~CountedLoader() override { ++g_loadersGone; }
};

TEST_F(DocLangListTest, TheHolderDeletesWhatItHeldAndEachLoaderSharesTheLastController) {
    g_loadersGone = 0;
    JmController* other = qvtest::host::AddController(u"PLC2");
    {
        QV_CDocLangListLoaderHolder holder;
        auto* first = new CountedLoader(controller);
        holder.SetLoader(first);
        // Deleting the old loader without comparing pointers would leave the holder with a
        // dangling one here.
        holder.SetLoader(first);  // the same one stays
        EXPECT_EQ(g_loadersGone, 0);
        holder.SetLoader(new CountedLoader(other));
        EXPECT_EQ(g_loadersGone, 1);
        // Constructing a loader sets the static controller, so the one built last decides it for
        // all.
        EXPECT_EQ(QV_CDocLangListLoader::m_pController, other);
        // The copy must leave the shared controller as it is. It is a plain base object, so its
        // own destruction at the end of the block is not counted.
        QV_CDocLangListLoader copy(*holder.GetLoader());
        EXPECT_EQ(QV_CDocLangListLoader::m_pController, other);
    }
    // The second deletion is that of the loader still held when the holder went out of scope.
    EXPECT_EQ(g_loadersGone, 2);
}

}  // namespace

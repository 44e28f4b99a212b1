// Documentation in several languages: a controller's comment table and the localized
// comments and descriptions of its components.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/mfc/collections_test_support.h"
#include "qvtest/host.h"
#include "support/platform_test.h"

namespace {

using qvtest::host::CountedKind;
using qvtest::host::LiveObjects;

std::vector<CString> Names(const CArray<JmLocale>& locales) {
    std::vector<CString> names;
    for (INT_PTR i = 0; i < locales.GetSize(); ++i) names.push_back(locales[i].Name());
    return names;
}

// Starts each test with a controller, its comment table and one component. The tests release none
// of them; the controller returns the same table on repeated calls.
class HostDocumentationTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        controller = qvtest::host::AddController(u"Line_3");
        table = controller->GetCommentTable();
        tag = qvtest::host::AddComponent(controller, u"Motor_Run");
    }

    // The project's languages, whether or not a text exists in them, in the order they were added.
    std::vector<CString> AllLocales() {
        CArray<JmLocale> l;
        table->GetAllLocales(l);
        return Names(l);
    }
    // The languages in which some component has a text.
    std::vector<CString> UsedLocales() {
        CArray<JmLocale> l;
        table->GetAllUsedLocales(l);
        return Names(l);
    }

    const JmLocale en{u"en-US"};
    const JmLocale de{u"de-DE"};
    const JmLocale fr{u"fr-FR"};
    JmController* controller = nullptr;
    JmCommentTable* table = nullptr;
    JmComponent* tag = nullptr;
};

TEST_F(HostDocumentationTest, ANewProjectHasTheUserDefaultLanguageAndNoContent) {
    EXPECT_EQ(table->GetDefaultLocale(), JmLocale::GetDefaultLocale());
    EXPECT_EQ(AllLocales(), std::vector<CString>{u"en-US"});
    EXPECT_TRUE(UsedLocales().empty());
    EXPECT_FALSE(table->IsLocaleUsed(en));
    // No current language is set yet. Passing 0 reports that as the invariant locale, while TRUE
    // substitutes the default, en-US here.
    EXPECT_TRUE(table->GetCurrentLocale(0).IsInvariant());
    EXPECT_EQ(table->GetCurrentLocale(TRUE), en);
    EXPECT_TRUE(table->IsMultiLanguageEnabled());
    EXPECT_EQ(controller->GetCommentTable(), table);
}

TEST_F(HostDocumentationTest, TextsMakeTheirLanguagesUsedUntilTheLastIsRemoved) {
    qvtest::host::AddProjectLocale(controller, fr);
    // Writing a text in a new language adds that language to the project, so de-DE follows fr-FR,
    // which was added without a text and stays unused.
    qvtest::host::SetDescription(tag, de, u"Motor l\u00E4uft");
    JmComponent* valve = qvtest::host::AddComponent(controller, u"Valve");
    qvtest::host::SetLocalizedText(valve, u"@Rung 2", de, u"Ventil");
    EXPECT_EQ(AllLocales(), (std::vector<CString>{u"en-US", u"fr-FR", u"de-DE"}));
    EXPECT_EQ(UsedLocales(), std::vector<CString>{u"de-DE"});
    // A locale built from the LCID must equal the one built from the name de-DE.
    EXPECT_TRUE(table->IsLocaleUsed(JmLocale(static_cast<LCID>(0x0407))));

    qvtest::host::SetDescription(tag, de, u"");
    EXPECT_TRUE(table->IsLocaleUsed(de));  // the valve still has a German comment
    qvtest::host::RemoveObject(valve);
    // Removing the valve took its texts along, and with them the last German one.
    EXPECT_FALSE(table->IsLocaleUsed(de));
    EXPECT_EQ(AllLocales().size(), 3u);  // the project keeps its languages
}

TEST_F(HostDocumentationTest, CurrentDefaultAndMultiLanguageSettings) {
    qvtest::host::SetProjectDefaultLocale(controller, de);
    qvtest::host::SetCurrentLocale(controller, fr);
    qvtest::host::SetMultiLanguageEnabled(controller, false);
    EXPECT_EQ(table->GetDefaultLocale(), de);
    EXPECT_EQ(table->GetCurrentLocale(0), fr);
    // TRUE changes nothing once a current language is set.
    EXPECT_EQ(table->GetCurrentLocale(TRUE), fr);
    EXPECT_FALSE(table->IsMultiLanguageEnabled());
    // Setting the default adds its language to the project, while setting the current one does
    // not, so fr-FR is missing.
    EXPECT_EQ(AllLocales(), (std::vector<CString>{u"en-US", u"de-DE"}));
}

TEST_F(HostDocumentationTest, DescriptionsByQualifierAndLanguage) {
    qvtest::host::SetDescription(tag, de, u"Motor l\u00E4uft");
    qvtest::host::SetLocalizedText(tag, u"@Rung 1", en, u"Start rung");
    qvtest::host::SetDescription(tag, de, u"Motor an");  // replaced, not added
    CString text(u"junk");
    EXPECT_EQ(tag->GetLocalizedDescription(CString(), de, text), S_OK);
    EXPECT_EQ(text, CString(u"Motor an"));
    EXPECT_EQ(tag->GetLocalizedDescription(u"@Rung 1", en, text), S_OK);
    EXPECT_EQ(text, CString(u"Start rung"));
    // A missing text gives S_FALSE and an emptied output. Nothing falls back to another language
    // or qualifier, although the tag has a German description and an English rung text.
    EXPECT_EQ(tag->GetLocalizedDescription(CString(), en, text), S_FALSE);
    EXPECT_TRUE(text.IsEmpty());
    // Filled again so that the next emptiness check means something.
    text = u"junk";
    EXPECT_EQ(tag->GetLocalizedDescription(u"@Rung 1", de, text), S_FALSE);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(HostDocumentationTest, ALocalizedCommentIteratesItsLanguagesInOrder) {
    qvtest::host::SetDescription(tag, de, u"Motor an");
    qvtest::host::SetDescription(tag, en, u"Motor on");
    qvtest::host::SetLocalizedText(tag, u"@Rung 1", fr, u"Moteur");

    JmLocalizedComment* comment = nullptr;
    ASSERT_EQ(tag->GetLocalizedComment(CString(), &comment), S_OK);
    // The French text belongs to the qualifier @Rung 1 and is not counted with the description.
    EXPECT_EQ(comment->GetCount(), 2);
    JmICommentIterator* it = nullptr;
    ASSERT_EQ(comment->CreateIterator(&it), S_OK);
    comment->Release();  // the iterator keeps it
    // Later changes are not seen by a comment already taken.
    qvtest::host::SetDescription(tag, fr, u"Moteur en marche");

    std::vector<std::pair<CString, CString>> seen;
    for (it->First(); !it->IsDone(); it->Next()) {
        const JmCommentItem* item = it->CurrentItem();
        ASSERT_NE(item, nullptr);
        seen.emplace_back(item->GetLocale().Name(), item->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<CString, CString>>{{u"de-DE", u"Motor an"}, {u"en-US", u"Motor on"}}));
    EXPECT_EQ(it->CurrentItem(), nullptr);
    it->Next();  // past the end stays done
    EXPECT_TRUE(it->IsDone());
    // First rewinds even an iterator that is already done.
    it->First();
    EXPECT_EQ(it->CurrentItem()->GetLocale(), de);
    EXPECT_EQ(it->AddRef(), 2u);
    EXPECT_EQ(it->Release(), 1u);
    // This was the last reference to the iterator, which in turn gives up the comment it kept, so
    // both counts drop to zero.
    it->Release();
    EXPECT_EQ(LiveObjects(CountedKind::Comment), 0);
    EXPECT_EQ(LiveObjects(CountedKind::Iterator), 0);
}

TEST_F(HostDocumentationTest, AQualifierWithoutTextsHasNoComment) {
    JmLocalizedComment* comment = reinterpret_cast<JmLocalizedComment*>(1);
    // S_FALSE is a success code, so SUCCEEDED would let a null comment through; a caller compares
    // with S_OK or checks the pointer.
    EXPECT_EQ(tag->GetLocalizedComment(u"@Rung 9", &comment), S_FALSE);
    EXPECT_EQ(comment, nullptr);
    EXPECT_EQ(tag->GetLocalizedComment(CString(), nullptr), E_POINTER);
    // A comment can be taken only once its qualifier has a text, and one is needed here to try the
    // null output of CreateIterator.
    qvtest::host::SetDescription(tag, de, u"x");
    ASSERT_EQ(tag->GetLocalizedComment(CString(), &comment), S_OK);
    EXPECT_EQ(comment->CreateIterator(nullptr), E_POINTER);
    comment->Release();
}

}  // namespace

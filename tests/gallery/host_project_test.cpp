// The sample project as the host services give it to the controls.
#include "gallery/host_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/platform_test.h"

namespace {

using HostProjectTest = PlatformTest;

// Copies by length into a standard string, so that the tests can compare with u"" literals and a
// failure can print the value.
std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

TEST_F(HostProjectTest, TheControllerOffersItsSupportedDataTypesByName) {
    JmController* controller = gallery::FillHostModel();
    JmDataTypeCollection* collection = nullptr;
    ASSERT_EQ(controller->GetCollection(&collection), S_OK);
    JmDataTypeEnumerator* enumerator = nullptr;
    ASSERT_EQ(collection->CreateEnumerator(&enumerator), S_OK);
    std::vector<std::u16string> supported, unsupported;
    JmDataType* type = nullptr;
    // The loop ends at the first result other than S_OK. The test releases each type it receives,
    // after its name has been copied out, and then the enumerator and the collection.
    while (enumerator->Next(&type) == S_OK) {
        CString name;
        EXPECT_EQ(type->GetName(&name), S_OK);
        (type->IsSupported() ? supported : unsupported).push_back(Str(name));
        type->Release();
    }
    enumerator->Release();
    collection->Release();
    // The first and last names pin the order in which the supported types are listed; the types
    // between them may change, apart from DINT.
    EXPECT_EQ(supported.front(), u"BOOL");
    EXPECT_EQ(supported.back(), u"Recipe_Type");
    EXPECT_NE(std::find(supported.begin(), supported.end(), u"DINT"), supported.end());
    // Compared as a whole list, so an additional unsupported type or a different order fails too.
    EXPECT_EQ(unsupported, (std::vector<std::u16string>{u"LINT", u"LREAL"}));
}

TEST_F(HostProjectTest, TheProjectIsDocumentedInEnglishAndPartlyInGerman) {
    JmController* controller = gallery::FillHostModel();
    JmCommentTable* table = controller->GetCommentTable();
    CArray<JmLocale> all, used;
    table->GetAllLocales(all);
    table->GetAllUsedLocales(used);
    // The sizes are asserted, not just expected, since the lines after them index into the arrays.
    ASSERT_EQ(all.GetSize(), 3);
    EXPECT_EQ(Str(all[2].Name()), u"fr-FR");
    // Three locales exist but only two are in use: French is offered without having any comments
    // counted as used.
    ASSERT_EQ(used.GetSize(), 2);
    EXPECT_EQ(Str(used[1].Name()), u"de-DE");
    EXPECT_EQ(table->GetCurrentLocale(0), JmLocale(u"en-US"));
    EXPECT_EQ(table->GetDefaultLocale(), JmLocale(u"en-US"));
}

}  // namespace

/*
 * Checks the run-time type information of the collection classes. AllCollections builds one object
 * of each listed class next to its expected name, and the first test questions them through
 * CObject pointers. The second test shows that the typed pointer templates report the class they
 * wrap.
 */
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class CShape : public CObject {};

// The entry owns its object and deletes it through the CObject base, which works because that
// class has a virtual destructor.
struct Entry {
    const char* name;
    std::unique_ptr<CObject> object;
};

std::vector<Entry> AllCollections() {
    // Entries are moved in one at a time: unique_ptr cannot be copied, which filling the vector
    // from a braced list would require.
    std::vector<Entry> all;
    all.push_back({"CByteArray", std::make_unique<CByteArray>()});
    all.push_back({"CWordArray", std::make_unique<CWordArray>()});
    all.push_back({"CDWordArray", std::make_unique<CDWordArray>()});
    all.push_back({"CUIntArray", std::make_unique<CUIntArray>()});
    all.push_back({"CPtrArray", std::make_unique<CPtrArray>()});
    all.push_back({"CObArray", std::make_unique<CObArray>()});
    all.push_back({"CStringArray", std::make_unique<CStringArray>()});
    all.push_back({"CPtrList", std::make_unique<CPtrList>()});
    all.push_back({"CObList", std::make_unique<CObList>()});
    all.push_back({"CStringList", std::make_unique<CStringList>()});
    all.push_back({"CMapWordToPtr", std::make_unique<CMapWordToPtr>()});
    all.push_back({"CMapPtrToWord", std::make_unique<CMapPtrToWord>()});
    all.push_back({"CMapPtrToPtr", std::make_unique<CMapPtrToPtr>()});
    all.push_back({"CMapWordToOb", std::make_unique<CMapWordToOb>()});
    all.push_back({"CMapStringToPtr", std::make_unique<CMapStringToPtr>()});
    all.push_back({"CMapStringToOb", std::make_unique<CMapStringToOb>()});
    all.push_back({"CMapStringToString", std::make_unique<CMapStringToString>()});
    return all;
}

}  // namespace

TEST(CollectionsRuntimeClass, EachClassKnowsItsNameAndDerivesFromCObjectOnly) {
    for (const Entry& e : AllCollections()) {
        // The call goes through a CObject pointer, so the answer has to come from the object's own
        // class by virtual dispatch.
        CRuntimeClass* cls = e.object->GetRuntimeClass();
        EXPECT_STREQ(cls->m_lpszClassName, e.name);
        EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CObject)) << e.name;
        EXPECT_TRUE(e.object->IsKindOf(RUNTIME_CLASS(CObject))) << e.name;
        // Both sides are true for one entry and false for the others, so a class that claimed a
        // sibling as its base would fail.
        EXPECT_EQ(e.object->IsKindOf(RUNTIME_CLASS(CObArray)) != FALSE, std::strcmp(e.name, "CObArray") == 0) << e.name;
        EXPECT_EQ(e.object->IsKindOf(RUNTIME_CLASS(CMapStringToOb)) != FALSE, std::strcmp(e.name, "CMapStringToOb") == 0)
            << e.name;
        // The lookup by name must return the very same descriptor, as the pointers are compared.
        EXPECT_EQ(CRuntimeClass::FromName(e.name), cls) << e.name;
        EXPECT_FALSE(e.object->IsSerializable()) << e.name;
    }
}

TEST(CollectionsRuntimeClass, TypedPointerCollectionsAreTheirBaseClass) {
    CTypedPtrArray<CObArray, CShape*> array;
    CTypedPtrList<CPtrList, CShape*> list;
    CTypedPtrMap<CMapStringToOb, CString, CShape*> map;
    EXPECT_TRUE(array.IsKindOf(RUNTIME_CLASS(CObArray)));
    // An array of object pointers is not a kind of the untyped pointer array, though both store
    // pointers.
    EXPECT_FALSE(array.IsKindOf(RUNTIME_CLASS(CPtrArray)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CPtrList)));
    EXPECT_TRUE(map.IsKindOf(RUNTIME_CLASS(CMapStringToOb)));
    EXPECT_FALSE(map.IsKindOf(RUNTIME_CLASS(CMapStringToPtr)));
}

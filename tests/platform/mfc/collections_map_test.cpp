/*
 * Checks the hash maps from the hash function up to the typed pointer wrappers. Tests fill a map
 * through SetAt or operator[], read it back with Lookup or PLookup, and walk it with a position
 * that starts at a sentinel and becomes null after the last pair. Hash values and bucket counts
 * are compared with exact numbers, because together they fix the order in which pairs come out.
 * Larger runs of keys test chains and removal, and Counted values test that stored values are
 * destroyed once.
 */
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/collections_test_support.h"

namespace {

using collections_test::Counted;
using collections_test::RaisesInvalidArg;

// Every (key, value) pair in iteration order.
template <class K, class AK, class V, class AV>
std::vector<std::pair<K, V>> Pairs(const CMap<K, AK, V, AV>& map) {
    std::vector<std::pair<K, V>> out;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        // GetNextAssoc writes both through references and advances pos in the same call. The pair
        // it hands out last is the one that leaves pos null, so it must be stored before the loop
        // condition is tested again.
        K key{};
        V value{};
        map.GetNextAssoc(pos, key, value);
        out.emplace_back(key, value);
    }
    return out;
}

// Builds distinct text keys, such as key-12 for 12. The digits are ASCII, so each char can be
// widened by a plain cast.
std::u16string Key(int n) {
    std::u16string s = u"key-";
    for (char d : std::to_string(n)) s += static_cast<char16_t>(d);
    return s;
}

}  // namespace

TEST(CollectionsMap, HashKeyIsTheDocumentedHash) {
    // Integer keys are taken as unsigned 32-bit values and shifted right by four bits. So 0x1234
    // gives 0x123, and -1 gives 0x0FFFFFFF with no sign bits shifted in. Sixteen neighbouring
    // integers therefore share one hash.
    EXPECT_EQ(HashKey<int>(0x1234), 0x123u);
    EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu);
    EXPECT_EQ(HashKey<WORD>(0xFFFF), 0x0FFFu);
    // The remainder binds tighter than the shift, so the low 32 bits are taken first: 0x5678ABCD,
    // then 0x05678ABC.
    EXPECT_EQ(HashKey<void*>(reinterpret_cast<void*>(0x12345678ABCDull)), 0x12345678ABCDull % (1ull << 32) >> 4);
    EXPECT_EQ(HashKey<LPCWSTR>(u""), 0u);
    // Text is hashed from zero as hash * 33 + character: 97 * 33 + 98 = 3299 for two letters, then
    // 3299 * 33 + 99 = 108966 for three.
    EXPECT_EQ(HashKey<LPCWSTR>(u"ab"), 97u * 33 + 98);
    EXPECT_EQ(HashKey<LPCWSTR>(u"abc"), (97u * 33 + 98) * 33 + 99);
    // Narrow, wide and CString forms of the same text must hash alike. Otherwise a key stored as a
    // CString could not be found through a plain pointer, as the string maps do.
    EXPECT_EQ(HashKey<LPCSTR>("abc"), HashKey<LPCWSTR>(u"abc"));
    EXPECT_EQ(HashKey<const CString&>(CString(u"abc")), HashKey<LPCWSTR>(u"abc"));
    CMapStringToString strings;
    EXPECT_EQ(strings.HashKey(u"abc"), HashKey<LPCWSTR>(u"abc"));
}

TEST(CollectionsMap, InsertLookupAndRemoveManyKeys) {
    CMap<int, int, int, int> map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    for (int i = 0; i < 5000; ++i) map.SetAt(i * 7, i);
    EXPECT_EQ(map.GetCount(), 5000);
    // Key 7 belongs to i = 1. Its value is replaced without a new pair, which is why the loop
    // below starts at 2.
    map.SetAt(7, -1);  // replaces
    EXPECT_EQ(map.GetSize(), 5000);
    int value = 0;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, -1);
    for (int i = 2; i < 5000; ++i) {
        ASSERT_TRUE(map.Lookup(i * 7, value)) << i;
        ASSERT_EQ(value, i);
    }
    value = 12345;
    // The keys are multiples of 7, so 3 has never been added.
    EXPECT_FALSE(map.Lookup(3, value));
    EXPECT_EQ(value, 12345) << "a failed lookup leaves the value alone";

    for (int i = 0; i < 5000; i += 2) EXPECT_TRUE(map.RemoveKey(i * 7)) << i;
    // Key 0 went in the loop above, so a second removal reports false, just as for the absent key
    // 3.
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_EQ(map.GetCount(), 2500);
    // The pairs with odd i must survive the removal of their neighbours in the same chains. Lookup
    // returns a BOOL, so it is turned into a bool before the comparison.
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(map.Lookup(i * 7, value) != FALSE, i % 2 == 1) << i;

    // operator[] adds a value-initialised value for a new key.
    EXPECT_EQ(map[3], 0);
    map[3] += 5;
    EXPECT_EQ(map[3], 5);
    EXPECT_EQ(map.GetCount(), 2501);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // Lookups and removals must cope with a map that has just been emptied, and the insertion
    // after them must work again.
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_FALSE(map.Lookup(3, value));
    map[1] = 1;
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CollectionsMap, StringKeys) {
    CMapStringToString map;
    map.SetAt(u"Alpha", u"1");
    map[u"alpha"] = u"2";  // keys compare case-sensitively
    map.SetAt(u"", u"empty");
    CString key(u"Alpha");
    // A separate CString with equal text finds the existing pair, so this replaces the value 1.
    // Three keys remain: Alpha, alpha and the empty string.
    map.SetAt(key, u"3");
    EXPECT_EQ(map.GetCount(), 3);
    CString value;
    EXPECT_TRUE(map.Lookup(u"Alpha", value));
    EXPECT_EQ(value, u"3");
    EXPECT_TRUE(map.Lookup(u"", value));
    EXPECT_EQ(value, u"empty");
    EXPECT_FALSE(map.Lookup(u"ALPHA", value));
    EXPECT_TRUE(map.RemoveKey(u"alpha"));
    EXPECT_FALSE(map.RemoveKey(u"alpha"));

    // Keys are passed as pointers but stored as CString. The text from Key(i) dies at the end of
    // each statement, so the map must hold its own copy for the later rounds to find it. Three
    // rounds then give a count of 3 for each of 2000 keys.
    CMap<CString, LPCWSTR, int, int> counts;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 2000; ++i) counts[Key(i).c_str()] += 1;
    EXPECT_EQ(counts.GetCount(), 2000);
    int n = 0;
    EXPECT_TRUE(counts.Lookup(Key(1999).c_str(), n));
    EXPECT_EQ(n, 3);

    CMap<CString, const CString&, CString, const CString&> byRef;
    byRef[CString(u"k")] = u"v";
    // PLookup returns a pointer to the stored pair, or null for an absent key, and unlike
    // operator[] it adds nothing.
    const auto* pair = byRef.PLookup(CString(u"k"));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->key, u"k");
    EXPECT_EQ(pair->value, u"v");
    EXPECT_EQ(byRef.PLookup(CString(u"K")), nullptr);
}

TEST(CollectionsMap, IterationVisitsEveryPairOnce) {
    CMapStringToPtr map;
    std::map<std::u16string, void*> expected;
    // The array supplies 3000 different addresses, so a value attached to the wrong key shows up.
    // Its contents are not read.
    static char cells[3000];
    for (int i = 0; i < 3000; ++i) {
        map[Key(i).c_str()] = &cells[i];
        expected[Key(i)] = &cells[i];
    }
    std::map<std::u16string, void*> seen;
    POSITION pos = map.GetStartPosition();
    // In a map with pairs the start position is a fixed sentinel, not a pair; the first
    // GetNextAssoc call looks up the first pair.
    EXPECT_EQ(pos, BEFORE_START_POSITION);
    while (pos) {
        CString key;
        void* value = nullptr;
        map.GetNextAssoc(pos, key, value);
        // The second member of the emplace result is false when the key was already seen, which
        // catches repeats. The comparison after the loop catches missing pairs.
        EXPECT_TRUE(seen.emplace(std::u16string(key.GetString(), key.GetLength()), value).second) << "twice";
    }
    EXPECT_EQ(seen, expected);

    // The pointer walk agrees with the position walk.
    int count = 0;
    for (const auto* pair = map.PGetFirstAssoc(); pair; pair = map.PGetNextAssoc(pair)) ++count;
    EXPECT_EQ(count, 3000);
}

TEST(CollectionsMap, IterationOrderIsByBucketThenNewestFirst) {
    // Integer keys hash to key >> 4, and the bucket is the hash modulo 17.
    CMap<int, int, int, int> map;
    for (int hash : {5, 1, 18, 3, 35}) map[hash << 4] = hash;
    // With 17 buckets, 1, 18 and 35 all fall into bucket 1, since 18 - 17 = 1 and 35 - 34 = 1.
    // They were added in the order 1, 18, 35 and come out reversed, followed by buckets 3 and 5.
    std::vector<std::pair<int, int>> expected = {{35 << 4, 35}, {18 << 4, 18}, {1 << 4, 1}, {3 << 4, 3}, {5 << 4, 5}};
    EXPECT_EQ(Pairs(map), expected);

    map.InitHashTable(31);  // rehashed: 1, 3, 5, 18 and 35 % 31 = 4 each in a bucket of their own
    EXPECT_EQ(map.GetHashTableSize(), 31u);
    expected = {{1 << 4, 1}, {3 << 4, 3}, {35 << 4, 35}, {5 << 4, 5}, {18 << 4, 18}};
    EXPECT_EQ(Pairs(map), expected);
    int value = 0;
    // A pair moved to another bucket by the resize must be found there.
    EXPECT_TRUE(map.Lookup(35 << 4, value));
    EXPECT_EQ(value, 35);
}

TEST(CollectionsMap, HashTableSizeAndBadArguments) {
    CMap<int, int, int, int> map;
    map.InitHashTable(101, FALSE);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    // The keys 0 to 299 hash to 0 to 18, so about sixteen share a bucket. The table must keep its
    // size all the same.
    for (int i = 0; i < 300; ++i) map[i] = i;
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    map.RemoveAll();
    EXPECT_EQ(map.GetHashTableSize(), 101u) << "RemoveAll keeps the size chosen";

    EXPECT_TRUE(RaisesInvalidArg([&] { map.InitHashTable(0); }));
    int key = 0;
    int value = 0;
    POSITION none = nullptr;
    EXPECT_TRUE(RaisesInvalidArg([&] { map.GetNextAssoc(none, key, value); }));
    // The sentinel is not null, so this case is refused because there is no first pair to move to.
    POSITION start = BEFORE_START_POSITION;  // of an empty map
    EXPECT_TRUE(RaisesInvalidArg([&] { map.GetNextAssoc(start, key, value); }));
    EXPECT_TRUE(RaisesInvalidArg([&] { map.PGetNextAssoc(nullptr); }));
    EXPECT_EQ(map.PGetFirstAssoc(), nullptr);
}

TEST(CollectionsMap, EveryConstructedValueIsDestroyedExactlyOnce) {
    Counted::Reset();
    {
        CMap<int, int, Counted, const Counted&> map(4);
        for (int i = 0; i < 100; ++i) map.SetAt(i, Counted(i));
        for (int i = 0; i < 100; i += 3) map.RemoveKey(i);
        // The loop removes 0, 3, 6 up to 99, which is 34 keys, and 100 - 34 = 66. Key 50 is not
        // among them, so the read below adds no pair.
        EXPECT_EQ(Counted::Live(), 66);
        EXPECT_EQ(map[50].value, 50);
        map.RemoveAll();
        EXPECT_EQ(Counted::Live(), 0);
        // Each new key first gets a default-built value, which is then assigned. The loop below
        // removes key count - 1, so 9 first and 0 last.
        for (int i = 0; i < 10; ++i) map[i].value = i;
        while (!map.IsEmpty()) map.RemoveKey(static_cast<int>(map.GetCount()) - 1);
        EXPECT_EQ(Counted::Live(), 0);
        // Indexing alone adds a pair, which is left for the map's destructor to destroy.
        map[7];
    }
    EXPECT_EQ(Counted::Live(), 0);
}

TEST(CollectionsMap, NonTemplateMapsHoldTheirTypes) {
    int a = 0, b = 0;
    CMapPtrToWord ptrToWord;
    // The largest WORD value shows that nothing is cut off or turned negative on the way through
    // the map.
    ptrToWord[&a] = 65535;
    WORD w = 0;
    EXPECT_TRUE(ptrToWord.Lookup(&a, w));
    EXPECT_EQ(w, 65535);
    EXPECT_FALSE(ptrToWord.Lookup(&b, w));

    CMapWordToPtr wordToPtr;
    wordToPtr.SetAt(7, &b);
    void* p = nullptr;
    EXPECT_TRUE(wordToPtr.Lookup(7, p));
    EXPECT_EQ(p, &b);

    CMapPtrToPtr ptrToPtr;
    ptrToPtr[&a] = &b;
    EXPECT_EQ(ptrToPtr[&a], &b);
}

namespace {

class CShape : public CObject {
public:
    explicit CShape(int sides) : m_sides(sides) {}
    int m_sides;
};

}  // namespace

TEST(CollectionsMap, TypedPtrMapsHandOutTheirTypes) {
    CShape triangle(3), square(4);
    CTypedPtrMap<CMapStringToOb, CString, CShape*> byName;
    byName.SetAt(u"triangle", &triangle);
    byName[u"square"] = &square;
    CShape* found = nullptr;
    EXPECT_TRUE(byName.Lookup(u"square", found));
    EXPECT_EQ(found->m_sides, 4);
    EXPECT_FALSE(byName.Lookup(u"circle", found));
    // The failed lookup above must leave the typed pointer as it was.
    EXPECT_EQ(found, &square);
    int sides = 0;
    for (POSITION pos = byName.GetStartPosition(); pos;) {
        CString name;
        CShape* shape = nullptr;
        byName.GetNextAssoc(pos, name, shape);
        sides += shape->m_sides;
        // The order of the walk depends on the hash, so the name is checked against whichever
        // shape came with it.
        EXPECT_EQ(name, shape == &triangle ? u"triangle" : u"square");
    }
    EXPECT_EQ(sides, 7);
    EXPECT_TRUE(byName.RemoveKey(CString(u"triangle")));
    EXPECT_EQ(byName.GetCount(), 1);

    CTypedPtrMap<CMapPtrToPtr, CShape*, CShape*> next;
    next.SetAt(&triangle, &square);
    next[&square] = &triangle;
    CShape* after = nullptr;
    EXPECT_TRUE(next.Lookup(&square, after));
    EXPECT_EQ(after, &triangle);
    POSITION pos = next.GetStartPosition();
    CShape* key = nullptr;
    next.GetNextAssoc(pos, key, after);
    // Pointer keys hash by address, which varies between runs, so either key may come first.
    EXPECT_TRUE(key == &triangle || key == &square);
    EXPECT_TRUE(next.RemoveKey(&triangle));
    EXPECT_FALSE(next.Lookup(&triangle, after));
}

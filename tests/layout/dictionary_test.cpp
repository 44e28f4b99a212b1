/*
 * Checks that a string-keyed dictionary and the entries it points at stay consistent whichever
 * side is destroyed first. Adding an entry stores its pointer under the key and registers the
 * dictionary with the entry, so a dying entry can take out its keys and a dying dictionary can
 * withdraw from its entries. Removing a key or clearing the dictionary leaves that registration
 * behind, which several tests build on.
 */
#include "layout/dictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "mfc/map.h"

namespace {

TEST(Dictionary, FindsEntriesByExactKey) {
    QV_CDictionary d;
    QV_CDictionaryEntry a, b;
    EXPECT_EQ(d.AddEntry(u"Motor", &a), &a);
    d.AddEntry(u"motor", &b);
    EXPECT_EQ(d.GetEntry(u"Motor"), &a);
    EXPECT_EQ(d.GetEntry(u"motor"), &b);
    EXPECT_EQ(d.GetEntry(u"MOTOR"), nullptr);
    EXPECT_EQ(d.GetEntry(u"never"), nullptr);
    d.AddEntry(u"Motor", &b);  // replaces without telling a
    EXPECT_EQ(d.GetEntry(u"Motor"), &b);
}

TEST(Dictionary, DestroyingAnEntryRemovesItFromEveryDictionary) {
    QV_CDictionary d1, d2;
    auto a = std::make_unique<QV_CDictionaryEntry>();
    QV_CDictionaryEntry other;
    d1.AddEntry(u"A", a.get());
    d1.AddEntry(u"Alias", a.get());
    d2.AddEntry(u"A", a.get());
    d1.AddEntry(u"B", &other);
    a.reset();
    EXPECT_EQ(d1.GetEntry(u"A"), nullptr);
    EXPECT_EQ(d1.GetEntry(u"Alias"), nullptr);
    EXPECT_EQ(d2.GetEntry(u"A"), nullptr);
    EXPECT_EQ(d1.GetEntry(u"B"), &other);
}

TEST(Dictionary, RemovingByEntryTakesOneKeyAndLeavesTheRegistration) {
    QV_CDictionary d;
    auto a = std::make_unique<QV_CDictionaryEntry>();
    d.AddEntry(u"one", a.get());
    d.AddEntry(u"two", a.get());
    d.RemoveEntry(a.get());
    // Which of the two keys goes depends on the map's order, so the survivors are counted: the two
    // comparisons must add up to 1.
    int left = (d.GetEntry(u"one") == a.get()) + (d.GetEntry(u"two") == a.get());
    EXPECT_EQ(left, 1);
    d.RemoveEntry(u"absent");
    d.Clear();
    d.AddEntry(u"three", nullptr);
    a.reset();  // its two listings find nothing of it
    EXPECT_EQ(d.GetEntry(u"one"), nullptr);
    EXPECT_EQ(d.GetEntry(u"two"), nullptr);
}

TEST(Dictionary, AReplacedEntryDestroyedLaterRemovesOnlyKeysStillNamingIt) {
    QV_CDictionary d;
    auto old = std::make_unique<QV_CDictionaryEntry>();
    QV_CDictionaryEntry current;
    d.AddEntry(u"k", old.get());
    d.AddEntry(u"k", &current);
    // The first AddEntry for k left d registered with old, so this destructor still reaches k. The
    // stored pointer has to be compared before removal, or current would be dropped.
    old.reset();
    EXPECT_EQ(d.GetEntry(u"k"), &current);
}

// Which key goes, among several naming one entry, is the one the framework's string map
// meets first: the map itself is the reference.
TEST(Dictionary, RemoveEntryFollowsTheStringMapOrder) {
    // The fixed seed replays the same 200 rounds on each run, so a reported round can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        QV_CDictionary d;
        CMapStringToPtr reference;
        QV_CDictionaryEntry target, other;
        std::vector<CString> keys;
        const int count = 2 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            CString key;
            // Up to 13 keys drawn from 60 tags can repeat, so a key may pass from one entry to the
            // other.
            key.Format(u"Tag_%u", static_cast<unsigned>(random() % 60));
            QV_CDictionaryEntry* entry = (random() % 3) ? &target : &other;
            d.AddEntry(key, entry);
            reference.SetAt(key, entry);
            // Both containers get the same calls in the same order, because the order within a
            // hash bucket depends on the history of inserts and removals.
            if (random() % 5 == 0) {
                d.RemoveEntry(key);
                reference.RemoveKey(key);
            }
        }
        // The reference's first association naming the target.
        CString expected;
        bool any = false;
        for (POSITION p = reference.GetStartPosition(); p;) {
            CString key;
            void* value = nullptr;
            reference.GetNextAssoc(p, key, value);
            if (value == &target) {
                expected = key;
                any = true;
                break;
            }
        }
        // When no key names the target this must change nothing, which the last loop confirms.
        d.RemoveEntry(&target);
        if (any) {
            EXPECT_EQ(d.GetEntry(expected), nullptr) << "round " << round;
            reference.RemoveKey(expected);
        }
        for (POSITION p = reference.GetStartPosition(); p;) {
            CString key;
            void* value = nullptr;
            reference.GetNextAssoc(p, key, value);
            EXPECT_EQ(d.GetEntry(key), value) << "round " << round;
        }
    }
}

TEST(Dictionary, DestroyingADictionaryFirstLeavesItsEntriesSafe) {
    auto a = std::make_unique<QV_CDictionaryEntry>();
    auto keep = std::make_unique<QV_CDictionary>();
    {
        // Dies at the closing brace, before a. Its map is empty by then, so its destructor cannot
        // find a through the remaining keys.
        QV_CDictionary gone;
        gone.AddEntry(u"x", a.get());
        gone.AddEntry(u"y", a.get());
        gone.RemoveEntry(u"x");  // a removed key still registered the dictionary
        gone.RemoveEntry(u"y");
        keep->AddEntry(u"x", a.get());
    }
    a.reset();  // must not call the destroyed dictionary (the sanitizers watch)
    EXPECT_EQ(keep->GetEntry(u"x"), nullptr);
}

TEST(Dictionary, ACopiedEntryStartsUnregistered) {
    QV_CDictionary d;
    QV_CDictionaryEntry a;
    d.AddEntry(u"a", &a);
    {
        QV_CDictionaryEntry copy(a);
        QV_CDictionaryEntry assigned;
        assigned = a;
    }  // neither copy takes the key with it
    EXPECT_EQ(d.GetEntry(u"a"), &a);
    {
        QV_CDictionaryEntry b;
        d.AddEntry(u"b", &b);
        // Were b's registration lost here, its destructor would leave d with a dangling pointer
        // under the key b.
        b = a;  // keeps its own registration
    }
    EXPECT_EQ(d.GetEntry(u"b"), nullptr);
    EXPECT_EQ(d.GetEntry(u"a"), &a);
}

}  // namespace

/*
 * Checks that a handle table returns the object behind a value it issued, refuses values it did
 * not issue or has already removed, and gives out 1000 distinct values although the object behind
 * one is removed before the next is added.
 */
#include "win32/detail/handle_table.h"

#include <gtest/gtest.h>

#include <set>

using win32::detail::HandleKind;
using win32::detail::HandleTable;

TEST(HandleTable, StaleForeignAndMadeUpValuesAreRefused) {
    HandleTable<int> windows(HandleKind::Window);
    HandleTable<int> modules(HandleKind::Module);
    auto w = windows.Add(std::make_shared<int>(7));
    auto m = modules.Add(std::make_shared<int>(8));
    ASSERT_NE(w, 0u);
    EXPECT_EQ(*windows.Get(w), 7);
    EXPECT_EQ(windows.Get(m), nullptr);  // a handle of another kind
    EXPECT_EQ(windows.Get(w + 4), nullptr);
    EXPECT_EQ(windows.Get(0), nullptr);
    // Issued values must have the lowest bit clear: otherwise w | 1 would be w itself and find the
    // object.
    EXPECT_EQ(windows.Get(w | 1), nullptr);
    EXPECT_EQ(*windows.Remove(w), 7);
    EXPECT_EQ(windows.Get(w), nullptr);  // stale
    EXPECT_EQ(windows.Remove(w), nullptr);
}

TEST(HandleTable, ValuesAreNotReusedSoonAfterTheirObjectDies) {
    HandleTable<int> table(HandleKind::Gdi);
    std::set<std::uintptr_t> seen;
    for (int i = 0; i < 1000; ++i) {
        auto v = table.Add(std::make_shared<int>(i));
        EXPECT_TRUE(seen.insert(v).second) << "value reused at " << i;
        table.Remove(v);
    }
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
}

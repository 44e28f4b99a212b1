/*
 * Checks that COM initialisation is counted per thread and fixes the threading model until the
 * count is back to zero, that GUIDs compare in full, and that task memory can be resized and
 * freed.
 */
#include "win32/com_base.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ComApartment, CountsInitialisationsAndRefusesAChangeOfModel) {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    // The refused call does not add to the count, so the two calls below balance the two that
    // succeeded.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
    // Closed again: another model may now be chosen.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
    CoUninitialize();  // one too many does no harm
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(ComApartment, EachThreadHasItsOwn) {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    HRESULT other = E_FAIL;
    // Joined at once, so the result is written before it is read, while this thread's own
    // apartment is still open.
    std::thread([&] {
        other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);
    CoUninitialize();
}

TEST(ComIdentity, GuidsCompareByEveryByte) {
    GUID a = IID_IUnknown;
    EXPECT_TRUE(IsEqualIID(a, IID_IUnknown));
    EXPECT_FALSE(IsEqualIID(a, IID_NULL));
    // Flips one bit in the very last byte, which a comparison that stopped early would miss.
    a.Data4[7] ^= 1;
    EXPECT_FALSE(a == IID_IUnknown);
}

TEST(ComTaskAllocator, ReallocatesKeepingTheContentsAndFreesOnZero) {
    auto* p = static_cast<char*>(CoTaskMemAlloc(4));
    ASSERT_NE(p, nullptr);
    p[0] = 'q';
    p = static_cast<char*>(CoTaskMemRealloc(p, 4096));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 'q');
    // Size zero frees the block and returns null, so p must not be used or freed afterwards.
    EXPECT_EQ(CoTaskMemRealloc(p, 0), nullptr);
    CoTaskMemFree(nullptr);
}

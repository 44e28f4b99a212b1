/*
 * Tests the Global and Local memory functions, which work on one shared set of objects. A fixed
 * object's handle is its data pointer and carries no lock count; a moveable object has a separate
 * handle, and GlobalLock yields the pointer while adding one to the count. GlobalReAlloc resizes,
 * moves or changes attributes depending on its flags, and the tests follow what becomes of handle,
 * pointer, size and count. A live-block counter shows what is still allocated.
 */
#include <cstring>

#include "support/platform_test.h"
#include "win32/detail/global_memory.h"
#include "win32/error_codes.h"
#include "win32/global_memory.h"

namespace {

class GlobalMemoryTest : public PlatformTest {};

bool AllZero(const void* p, SIZE_T n) {
    auto* bytes = static_cast<const BYTE*>(p);
    for (SIZE_T i = 0; i < n; ++i)
        if (bytes[i]) return false;
    return true;
}

}  // namespace

TEST_F(GlobalMemoryTest, FixedObjectsAreTheirOwnPointer) {
    HGLOBAL mem = GlobalAlloc(GPTR, 64);
    ASSERT_NE(mem, nullptr);
    EXPECT_TRUE(AllZero(mem, 64));
    EXPECT_EQ(GlobalLock(mem), mem);
    EXPECT_EQ(GlobalFlags(mem), 0u);  // fixed objects never count locks
    EXPECT_EQ(GlobalUnlock(mem), TRUE);
    EXPECT_EQ(GlobalHandle(mem), mem);
    EXPECT_EQ(GlobalSize(mem), 64u);
    std::memset(mem, 0xAB, 64);  // the whole size is usable
    EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST_F(GlobalMemoryTest, MoveableObjectsCountLocks) {
    HGLOBAL mem = GlobalAlloc(GHND, 100);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GlobalFlags(mem) & GMEM_LOCKCOUNT, 0u);
    void* first = GlobalLock(mem);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, static_cast<void*>(mem));
    EXPECT_TRUE(AllZero(first, 100));
    // A second lock returns the same pointer and raises the count to 2, so two unlocks are needed
    // to reach zero.
    EXPECT_EQ(GlobalLock(mem), first);
    EXPECT_EQ(GlobalFlags(mem) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalHandle(first), mem);

    EXPECT_NE(GlobalUnlock(mem), FALSE);  // still locked
    // Zero from GlobalUnlock means either just unlocked or an error, and the last error tells
    // which. Planting another value first proves that the call itself sets NO_ERROR.
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_EQ(GlobalUnlock(mem), FALSE);  // now unlocked: zero with NO_ERROR
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_EQ(GlobalUnlock(mem), FALSE);  // not locked at all
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    // The pointer of a moveable object is not its handle.
    EXPECT_EQ(GlobalFree(first), first);
    EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST_F(GlobalMemoryTest, EmptyMoveableObjectsAreDiscarded) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(mem, nullptr);
    // A discarded object keeps its handle but has no memory, so there is no pointer to return.
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GlobalSize(mem), 0u);
    EXPECT_NE(GlobalFlags(mem) & GMEM_DISCARDED, 0u);
    // Reallocating brings it back.
    ASSERT_EQ(GlobalReAlloc(mem, 8, GMEM_ZEROINIT), mem);
    EXPECT_EQ(GlobalSize(mem), 8u);
    void* p = GlobalLock(mem);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, 8));
    GlobalUnlock(mem);
}

TEST_F(GlobalMemoryTest, ReallocationKeepsTheContent) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(mem), "abcde", 5);
    GlobalUnlock(mem);
    ASSERT_EQ(GlobalReAlloc(mem, 4000, GMEM_ZEROINIT), mem);  // moveable: same handle
    EXPECT_EQ(GlobalSize(mem), 4000u);
    auto* p = static_cast<char*>(GlobalLock(mem));
    EXPECT_EQ(std::memcmp(p, "abcde", 5), 0);
    // The zero fill applies to the grown part: 5 old bytes plus 3995 new ones make 4000.
    EXPECT_TRUE(AllZero(p + 5, 3995));
    GlobalUnlock(mem);
    ASSERT_EQ(GlobalReAlloc(mem, 3, 0), mem);
    EXPECT_EQ(std::memcmp(GlobalLock(mem), "abc", 3), 0);
    GlobalUnlock(mem);
    GlobalFree(mem);
}

TEST_F(GlobalMemoryTest, LockedAndFixedObjectsMoveOnlyWhenAllowed) {
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    std::memcpy(fixed, "12345678", 8);
    SetLastError(0);
    EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), nullptr);  // cannot grow in place
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalSize(fixed), 8u);  // the original survives a failed reallocation
    // GMEM_MOVEABLE here permits the move and does not make the object moveable: the result is
    // still a pointer to the data, and the old one stops being valid.
    HGLOBAL moved = GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, fixed);
    EXPECT_EQ(std::memcmp(moved, "12345678", 8), 0);
    EXPECT_EQ(GlobalSize(fixed), 0u);  // the old pointer is no longer an object
    EXPECT_EQ(GlobalFlags(moved) & GMEM_LOCKCOUNT, 0u);  // still fixed

    HGLOBAL locked = GlobalAlloc(GMEM_MOVEABLE, 8);
    void* p = GlobalLock(locked);
    // The lock pins the memory, so growing is refused unless GMEM_MOVEABLE lets the block move.
    // The handle and its two locks survive that move, but the data pointer must be fetched again.
    EXPECT_EQ(GlobalReAlloc(locked, 4096, 0), nullptr);
    EXPECT_EQ(GlobalLock(locked), p);
    EXPECT_EQ(GlobalReAlloc(locked, 4096, GMEM_MOVEABLE), locked);
    EXPECT_EQ(GlobalFlags(locked) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalSize(locked), 4096u);
    GlobalFree(locked);
    GlobalFree(moved);
}

TEST_F(GlobalMemoryTest, ModifyChangesAttributesOnly) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 16);
    // Not discardable yet: discarding fails.
    EXPECT_EQ(GlobalDiscard(mem), nullptr);
    // With GMEM_MODIFY the size argument is ignored: 999 is passed, yet the object stays at 16
    // bytes.
    ASSERT_EQ(GlobalReAlloc(mem, 999, GMEM_MODIFY | GMEM_DISCARDABLE), mem);
    EXPECT_EQ(GlobalSize(mem), 16u);
    EXPECT_NE(GlobalFlags(mem) & GMEM_DISCARDABLE, 0u);
    ASSERT_EQ(GlobalDiscard(mem), mem);
    EXPECT_NE(GlobalFlags(mem) & GMEM_DISCARDED, 0u);
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));

    // A fixed object made moveable gets a handle; its pointer leads to the handle.
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 4);
    HGLOBAL handle = GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle, fixed);
    // The data stays where it was, and this lock is the one counted below.
    EXPECT_EQ(GlobalLock(handle), static_cast<void*>(fixed));
    EXPECT_EQ(GlobalHandle(fixed), handle);
    EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
}

TEST_F(GlobalMemoryTest, BadHandlesFailWithoutHarm) {
    HGLOBAL freedMoveable = GlobalAlloc(GHND, 8);
    GlobalFree(freedMoveable);
    HGLOBAL freedFixed = GlobalAlloc(GPTR, 8);
    GlobalFree(freedFixed);
    int onStack = 0;
    // Four kinds of bad handle: an arbitrary number, a freed moveable handle, a freed fixed
    // pointer and the address of a local variable. The calls must recognise them without relying
    // on what the value points to.
    const HGLOBAL bad[] = {reinterpret_cast<HGLOBAL>(0x1234), freedMoveable, freedFixed, &onStack};
    for (HGLOBAL mem : bad) {
        SetLastError(0);
        EXPECT_EQ(GlobalLock(mem), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalUnlock(mem), FALSE);
        EXPECT_EQ(GlobalSize(mem), 0u);
        EXPECT_EQ(GlobalFlags(mem), GMEM_INVALID_HANDLE);
        EXPECT_EQ(GlobalReAlloc(mem, 16, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalHandle(mem), nullptr);
        EXPECT_EQ(GlobalFree(mem), mem);  // failure hands the handle back
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(0x8000, 8), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // 1 << 40 bytes is 1 TiB: the flags are valid but the size cannot be met, hence a different
    // error from the bad flag above.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_T{1} << 40), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
}

TEST_F(GlobalMemoryTest, LocalFunctionsShareTheObjects) {
    HLOCAL mem = LocalAlloc(LMEM_MOVEABLE | LMEM_DISCARDABLE | LMEM_ZEROINIT, 12);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(LocalFlags(mem) & LMEM_DISCARDABLE, LMEM_DISCARDABLE);
    EXPECT_EQ(GlobalFlags(mem) & GMEM_DISCARDABLE, GMEM_DISCARDABLE);
    void* p = LocalLock(mem);
    EXPECT_TRUE(AllZero(p, 12));
    EXPECT_EQ(LocalHandle(p), mem);
    EXPECT_EQ(LocalSize(mem), 12u);
    // One lock was taken, so this unlock brings the count to zero and returns FALSE although it
    // succeeded.
    EXPECT_EQ(LocalUnlock(mem), FALSE);
    EXPECT_EQ(LocalFree(mem), nullptr);
    EXPECT_EQ(LocalFree(mem), mem);
    EXPECT_EQ(LocalAlloc(GMEM_DDESHARE, 4), nullptr);  // a global-only flag
}

TEST_F(GlobalMemoryTest, LiveBlocksAreCountedAndResetFreesThem) {
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), 0u);
    HGLOBAL a = GlobalAlloc(GHND, 8);
    GlobalAlloc(GPTR, 8);
    LocalAlloc(LPTR, 8);
    // Moveable, fixed and Local blocks count alike. After one free, two remain whose handles were
    // not kept, for the reset to release.
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), 3u);
    GlobalFree(a);
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), 2u);
    qvtest::ResetPlatform();
    EXPECT_EQ(win32::detail::LiveGlobalMemoryBlocks(), 0u);
}

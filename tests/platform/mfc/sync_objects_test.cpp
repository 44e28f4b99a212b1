/*
 * Checks that CMutex objects of one name share one system mutex, that CSingleLock frees it when
 * its scope ends, and that a mutex whose owning thread has ended can still be taken.
 */
#include "mfc/afxmt.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/platform_test.h"

namespace {

class SyncObjectsTest : public PlatformTest {};

// A mutex belongs to a thread and its owner may lock it again, so the try runs on another thread;
// the zero timeout keeps it from waiting.
BOOL LockedElsewhere(CSyncObject& object) {
    BOOL got = FALSE;
    std::thread([&] {
        got = object.Lock(0);
        if (got) object.Unlock();
    }).join();
    return got;
}

TEST_F(SyncObjectsTest, MutexByNameAndSingleLockScope) {
    CMutex first(FALSE, u"Qv.Sync.Mutex");
    ASSERT_TRUE(first.m_hObject);
    CMutex second(TRUE, u"Qv.Sync.Mutex");  // exists: not owned
    EXPECT_TRUE(LockedElsewhere(second));
    {
        CSingleLock lock(&first, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(LockedElsewhere(second));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock(0));
    }
    EXPECT_TRUE(LockedElsewhere(second));  // the scope released it
    EXPECT_FALSE(first.Unlock());          // not held
}

TEST_F(SyncObjectsTest, AnAbandonedMutexIsAcquired) {
    CMutex mutex(FALSE, u"Qv.Sync.Abandoned");
    std::thread([&] { mutex.Lock(); }).join();
    EXPECT_TRUE(mutex.Lock(0));
    EXPECT_TRUE(mutex.Unlock());
}

}  // namespace

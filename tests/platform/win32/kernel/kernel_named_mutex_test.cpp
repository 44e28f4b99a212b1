/*
 * Tests named mutexes: who owns them, how waits end, how names are looked up and what happens when
 * an owner disappears. Ownership belongs to a thread, so a wait by the owner nests, and contention
 * has to come from another thread or from a helper process. The helper runs in lockstep with the
 * test: it prints a line on reaching a state, the test checks the mutex, and a line written back
 * lets it go on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "qvtest/clock.h"
#include "qvtest/kernel_objects.h"
#include "support/child_process.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/synch.h"

namespace {

class NamedMutexTest : public PlatformTest {};

// A wait from another thread of this process.
DWORD WaitElsewhere(HANDLE m, DWORD ms) {
    DWORD r = WAIT_FAILED;
    // The owner's own wait would succeed at once, so a fresh thread makes the attempt; joining it
    // lets r be read without a race.
    std::thread([&] {
        r = WaitForSingleObject(m, ms);
        // An acquired mutex is released before the thread ends, or it would be left abandoned and
        // spoil the next wait.
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) ReleaseMutex(m);
    }).join();
    return r;
}

TEST_F(NamedMutexTest, CreatorOwnsOnlyWhatItMakes) {
    HANDLE first = CreateMutexW(nullptr, TRUE, u"Qv.Mutex.One");
    ASSERT_TRUE(first);
    EXPECT_EQ(GetLastError(), 0u);
    // A second create finds the mutex: no ownership taken, and it says so.
    HANDLE second = CreateMutexW(nullptr, TRUE, u"Qv.Mutex.One");
    ASSERT_TRUE(second);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitElsewhere(second, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(first));
    // The second create counted for nothing: one release frees it.
    EXPECT_EQ(WaitElsewhere(second, 0), WAIT_OBJECT_0);
    // The other thread has already released it, so nobody owns the mutex now and even its creator
    // cannot release it.
    EXPECT_FALSE(ReleaseMutex(second));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(first);
    CloseHandle(second);
}

TEST_F(NamedMutexTest, OwnerAcquiresRecursivelyAndOthersCannotRelease) {
    HANDLE m = CreateMutexW(nullptr, FALSE, u"Qv.Mutex.Rec");
    ASSERT_TRUE(m);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
    BOOL releasedElsewhere = TRUE;
    DWORD error = 0;
    std::thread([&] {
        releasedElsewhere = ReleaseMutex(m);
        // The last error is kept per thread, so it has to be read here.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(releasedElsewhere);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_OWNER));
    // Two waits need two releases; after this one the count is 1.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitElsewhere(m, 0), WAIT_TIMEOUT);  // still held once
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitElsewhere(m, 0), WAIT_OBJECT_0);
    CloseHandle(m);
}

TEST_F(NamedMutexTest, OpenFindsOnlyLiveMutexesOfTheRightKind) {
    EXPECT_FALSE(OpenMutexW(SYNCHRONIZE, FALSE, u"Qv.Mutex.None"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    HANDLE m = CreateMutexW(nullptr, FALSE, u"Qv.Mutex.Open");
    HANDLE opened = OpenMutexW(SYNCHRONIZE, FALSE, u"Qv.Mutex.Open");
    ASSERT_TRUE(opened);
    EXPECT_FALSE(OpenMutexW(SYNCHRONIZE, FALSE, u"qv.mutex.open"));  // names keep their case
    CloseHandle(m);
    CloseHandle(opened);
    // The last handle is gone, and the mutex with it.
    EXPECT_FALSE(OpenMutexW(SYNCHRONIZE, FALSE, u"Qv.Mutex.Open"));
    // The closed handle value is used on purpose: it must be reported as invalid, not waited on.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(NamedMutexTest, TimedWaitEndsOnThePlatformClock) {
    qvtest::InstallManualClock(1000);
    HANDLE m = CreateMutexW(nullptr, TRUE, u"Qv.Mutex.Timed");
    DWORD r = WAIT_FAILED;
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        r = WaitForSingleObject(m, 500);
        done = true;
    });
    // The waiter needs time to start its wait while the clock reads 1000. Its deadline is then
    // 1500: advancing 499 gives 1499, still short, and one more ends it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    qvtest::AdvanceClock(499);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(done);  // real time passing does not end it
    qvtest::AdvanceClock(1);
    waiter.join();
    EXPECT_EQ(r, WAIT_TIMEOUT);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST_F(NamedMutexTest, AThreadThatEndsHoldingItAbandonsIt) {
    HANDLE m = CreateMutexW(nullptr, FALSE, u"Qv.Mutex.Thread");
    std::thread([&] { WaitForSingleObject(m, INFINITE); }).join();
    // WAIT_ABANDONED still grants ownership, so this thread now holds the mutex and owes a
    // release.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_ABANDONED);
    // Abandonment is reported once; the mutex then works as before.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(m));
    CloseHandle(m);
}

TEST_F(NamedMutexTest, SharedWithAChildProcess) {
    HANDLE m = CreateMutexW(nullptr, FALSE, u"Qv.Mutex.Child");
    ASSERT_TRUE(m);
    {
        ChildProcess child({KernelHelper(), "lock", "Qv.Mutex.Child"});
        ASSERT_TRUE(child.Started());
        ASSERT_EQ(child.ReadLine(), "locked");
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
        // The child owns it, so this process cannot release it, even with a valid handle.
        EXPECT_FALSE(ReleaseMutex(m));
        child.WriteLine("go");
        EXPECT_EQ(child.ReadLine(), "released");
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(ReleaseMutex(m));
    }
    {
        // A child that ends holding the mutex leaves it abandoned to the next waiter.
        ChildProcess child({KernelHelper(), "lock-exit", "Qv.Mutex.Child"});
        ASSERT_EQ(child.ReadLine(), "locked");
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
        EXPECT_TRUE(ReleaseMutex(m));
    }
    CloseHandle(m);
}

TEST_F(NamedMutexTest, NamesAreKeptApartByKindAndByNamespace) {
    const std::string ns = qvtest::KernelNamespace();
    EXPECT_NE(ns, "session");  // the test process has a namespace of its own
    HANDLE m = CreateMutexW(nullptr, FALSE, u"Qv.Mutex.Kind");
    ASSERT_TRUE(m);
    ChildProcess child({KernelHelper(), "read", "Qv.Mutex.Kind", "4"});
    EXPECT_EQ(child.ReadLine(), "no block");  // a mutex is no mapping
    child.Wait();
    // Mutex names are limited to MAX_PATH, 260 units, so 300 is refused.
    EXPECT_FALSE(CreateMutexW(nullptr, FALSE, std::u16string(300, u'x').c_str()));
    CloseHandle(m);
}

}  // namespace

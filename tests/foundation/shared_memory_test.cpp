/*
 * Exercises named shared memory from three distances: two objects in one thread, a second thread,
 * and a child process. Blocks are found again by name, so the object that created one stays alive
 * while another attaches. Reads and writes are bounded by a size kept in the object, while the
 * mutex behind Lock and Unlock is common to the blocks and belongs to the thread that took it. The
 * child reports through its output lines, which also put the steps of both processes in order.
 */
#include "foundation/shared_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <type_traits>

#include "mfc/exceptions.h"
#include "support/child_process.h"
#include "support/platform_test.h"
#include "win32/com_guid.h"
#include "win32/synch.h"

namespace {

class SharedMemoryTest : public PlatformTest {};

static_assert(!std::is_copy_constructible_v<AF_CSharedMemory> && !std::is_copy_assignable_v<AF_CSharedMemory>);

std::string Narrow(const CString& s) {
    std::string out;
    for (LPCWSTR p = s; *p; ++p) out += static_cast<char>(*p);
    return out;
}

TEST_F(SharedMemoryTest, ANewBlockIsNamedByABracedGuidAndOthersFindIt) {
    AF_CSharedMemory writer;
    ASSERT_TRUE(writer.Create(64, CString()));
    GUID g;
    EXPECT_EQ(writer.GetName().GetLength(), 38);
    EXPECT_EQ(CLSIDFromString(writer.GetName(), &g), S_OK);
    EXPECT_TRUE(writer.MeFirst());
    EXPECT_EQ(writer.GetSize(), 64u);

    AF_CSharedMemory reader;
    ASSERT_TRUE(reader.AttachToExisting(writer.GetName()));
    EXPECT_FALSE(reader.MeFirst());
    EXPECT_EQ(reader.GetSize(), 0u);  // an opened block reports no size
    char text[8] = {};
    // 99 shows that a refused read still writes its count, as 0.
    DWORD done = 99;
    EXPECT_FALSE(reader.Read(text, 4, 0, &done));
    EXPECT_EQ(done, 0u);
    reader.SetSize(64);
    EXPECT_TRUE(writer.Write("abcd", 4, 60, &done));
    EXPECT_EQ(done, 4u);
    // Ten bytes are asked for at offset 60 of 64, so the read is cut to 64 - 60 = 4 and still
    // succeeds; offset 64 itself is refused.
    EXPECT_TRUE(reader.Read(text, 10, 60, &done));
    EXPECT_EQ(done, 4u);
    EXPECT_STREQ(text, "abcd");
    EXPECT_FALSE(reader.Read(text, 1, 64, &done));
    EXPECT_EQ(done, 0u);
    EXPECT_TRUE(reader.Read(text, 1, 63, nullptr));
    EXPECT_FALSE(reader.Write(text, 1, 64, nullptr));

    AF_CSharedMemory again(100, writer.GetName());  // exists: not first, the size asked
    EXPECT_FALSE(again.MeFirst());
    EXPECT_EQ(again.GetSize(), 100u);
}

TEST_F(SharedMemoryTest, SizesNeverReachPastTheView) {
    AF_CSharedMemory small(10, u"{11111111-2222-3333-4444-555555555555}");
    // Found again with a larger size asked: bounded by the view's 4096 bytes.
    AF_CSharedMemory large(1 << 20, small.GetName());
    EXPECT_EQ(large.GetSize(), 4096u);
    large.SetSize(0xFFFFFFFF);
    EXPECT_EQ(large.GetSize(), 4096u);
    DWORD done = 0;
    char byte = 0;
    // In 32 bits 4095 + 0xFFFFFFFF wraps to 4094, which would look in range. Cutting the count to
    // 4096 - 4095 = 1 keeps the read inside the one-byte buffer.
    EXPECT_TRUE(large.Read(&byte, 0xFFFFFFFF, 4095, &done));
    EXPECT_EQ(done, 1u);
    EXPECT_FALSE(large.Write(&byte, 1, 4096, &done));
}

TEST_F(SharedMemoryTest, WithoutABlockEverythingAnswersEmptyOrFalse) {
    AF_CSharedMemory none;
    EXPECT_TRUE(none.GetName().IsEmpty());
    EXPECT_FALSE(none.Lock());
    EXPECT_FALSE(none.Unlock());
    none.SetSize(10);
    EXPECT_EQ(none.GetSize(), 0u);
    char c;
    EXPECT_FALSE(none.Read(&c, 1, 0, nullptr));
    EXPECT_FALSE(none.AttachToExisting(u"{00000000-0000-0000-0000-00000000DEAD}"));
    EXPECT_TRUE(none.Delete());
    bool thrown = false;
    try {
        AF_CSharedMemory missing(CString(u"{00000000-0000-0000-0000-00000000DEAD}"));
    } catch (CMemoryException* e) {
        thrown = true;
        // MFC throws exceptions by pointer, and the handler that ends one has to free it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST_F(SharedMemoryTest, LockAndUnlockTakeTheOneSharedMutex) {
    AF_CSharedMemory a(16, CString()), b(16, CString());
    ASSERT_TRUE(a.Lock());
    // Every block shares the mutex: another thread cannot take it through another block.
    bool otherGot = true;
    std::thread([&] {
        HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, AF_CSharedMemory::c_szMutexName);
        // A mutex can be taken again by the thread that holds it, so the probe needs a thread of
        // its own; the zero timeout makes it answer at once.
        otherGot = WaitForSingleObject(m, 0) == WAIT_OBJECT_0;
        CloseHandle(m);
    }).join();
    EXPECT_FALSE(otherGot);
    // Setting up a block while holding the mutex leaves the hold as it was.
    AF_CSharedMemory c(16, CString());
    EXPECT_TRUE(a.Unlock());
    EXPECT_FALSE(b.Unlock());  // held no more
    // Taken through b and released through c: the thread holds the mutex, not the object.
    EXPECT_TRUE(b.Lock());
    EXPECT_TRUE(c.Unlock());
}

TEST_F(SharedMemoryTest, SharedWithAChildProcess) {
    AF_CSharedMemory block(8, CString());
    const std::string name = Narrow(block.GetName());
    ASSERT_TRUE(block.Write("\x01\x02\x03", 3, 0, nullptr));
    {
        ChildProcess child({KernelHelper(), "read", name, "4"});
        // Three bytes were written; the fourth reads 00 because the memory of a new mapping starts
        // as zeros.
        EXPECT_EQ(child.ReadLine(), "01020300");
        EXPECT_EQ(child.Wait(), 0);
    }
    {
        // The child holds the shared mutex; this process's Lock waits for it.
        ChildProcess child({KernelHelper(), "lock", Narrow(AF_CSharedMemory::c_szMutexName)});
        ASSERT_EQ(child.ReadLine(), "locked");
        bool got = false;
        std::thread locker([&] {
            // Both calls run in one thread because a mutex can be released by its owner alone.
            got = block.Lock();
            block.Unlock();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(got);
        child.WriteLine("go");
        locker.join();
        EXPECT_TRUE(got);
        EXPECT_EQ(child.ReadLine(), "released");
    }
    {
        // A child that ends holding it leaves it abandoned; Lock still takes it.
        ChildProcess child({KernelHelper(), "lock-exit", Narrow(AF_CSharedMemory::c_szMutexName)});
        ASSERT_EQ(child.ReadLine(), "locked");
        // The child has to be gone before Lock, or the wait would meet a live owner instead of an
        // abandoned mutex.
        child.Wait();
        EXPECT_TRUE(block.Lock());
        EXPECT_TRUE(block.Unlock());
    }
}

}  // namespace
